// The presenter's per-window state without a display: the place the program asked for against
// the places the window is seen at, and the shape against the picture it was made from.

#include "AskedPlace.h"
#include "WindowShape.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>

using platform::gtk::AskedPlace;
using platform::gtk::WindowShape;
using namespace std::chrono_literals;

TEST(AskedPlace, StepsOnTheWayAreNotNewsUntilTheWindowArrivesOrTheAnswerTimeIsOver) {
    const AskedPlace::Clock::time_point start{};
    struct Step {
        const char* what;
        POINT seen;
        std::chrono::milliseconds after;
        bool news;
    };
    AskedPlace place;
    const POINT known{300, 200};
    place.ask(known, start);
    EXPECT_TRUE(place.isAt(known));
    const Step steps[] = {
        {"a step on the way", {10, 10}, 100ms, false},
        {"another step, still within the answer time", {150, 100}, 900ms, false},
        {"the asked place: arrived, and known already", {300, 200}, 950ms, false},
        {"then a move by the window manager", {320, 240}, 1200ms, true},
    };
    for (const Step& s : steps)
        EXPECT_EQ(place.isNews(s.seen, known, start + s.after), s.news) << s.what;

    // A window manager that keeps the window elsewhere: after the answer time, that is its place.
    AskedPlace kept;
    kept.ask(POINT{0, 0}, start);
    EXPECT_FALSE(kept.isNews(POINT{0, 24}, POINT{0, 0}, start + 500ms)) << "on the way";
    EXPECT_TRUE(kept.isNews(POINT{0, 24}, POINT{0, 0}, start + 1500ms)) << "kept there";
    kept.confirm(POINT{0, 24});
    EXPECT_TRUE(kept.isAt(POINT{0, 24}));
}

TEST(WindowShape, IsCurrentForItsPictureAndRedoesOnlyTheDamageWhenTheRestIs) {
    WindowShape shape;
    EXPECT_FALSE(shape.currentFor(0)) << "none made yet";
    EXPECT_EQ(shape.partToRedo(), std::nullopt) << "the whole is to be made";

    const cairo_rectangle_int_t all{0, 0, 100, 50};
    shape.made(cairo_region_create_rectangle(&all), 7);
    EXPECT_TRUE(shape.currentFor(7));
    EXPECT_FALSE(shape.currentFor(8)) << "a picture changed since";

    // Damage noted: the area is redone from the new picture, the rest kept.
    shape.damage(RECT{10, 10, 20, 20});
    shape.damage(RECT{30, 5, 40, 15});
    ASSERT_EQ(shape.partToRedo(), (RECT{10, 5, 40, 20}));
    platform::CairoRegion nothing(cairo_region_create());
    shape.patched(RECT{10, 5, 40, 20}, nothing.get(), 8);
    EXPECT_TRUE(shape.currentFor(8));
    EXPECT_EQ(shape.partToRedo(), std::nullopt);
    const cairo_rectangle_int_t hole{10, 5, 30, 15};
    EXPECT_EQ(cairo_region_contains_rectangle(shape.region(), &hole), CAIRO_REGION_OVERLAP_OUT);
    EXPECT_TRUE(cairo_region_contains_point(shape.region(), 50, 30));

    // A new size or a window realized again: made anew from the whole picture.
    shape.damage(RECT{0, 0, 5, 5});
    shape.makeAnew();
    EXPECT_FALSE(shape.currentFor(8));
    EXPECT_EQ(shape.partToRedo(), std::nullopt);
}
