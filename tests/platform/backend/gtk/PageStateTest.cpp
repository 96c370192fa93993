/*
 * Tests PageState, which hands out integer names for page elements and small numbers for frames,
 * and keeps a generation and a count of pending answering calls. name() names a document's
 * elements and returns ElementInfo in input order; placeOf and nameOf look a name up in both
 * directions. Naming another document or calling documentCommitted drops the earlier names, and
 * across the test's steps no name is handed out twice. Element names per document are bounded by
 * kMaxElements, frame numbers by kMaxFrames. Tokens from answering() keep answeringPage() true
 * while any of them lives.
 */
#include "engine/PageState.h"

#include "channel/Channel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace platform::gtk {

// Lets gtest print a Place in failure messages; it is found by argument-dependent lookup because
// it sits in PageState's namespace.
void PrintTo(const PageState::Place& place, std::ostream* out) {
    *out << "element " << place.element << " of document " << place.document;
}

} // namespace platform::gtk

namespace {

using platform::gtk::PageState;
using platform::gtk::channel::kMaxElements;
using platform::gtk::channel::kMaxFrames;
using platform::webbrowser::ElementInfo;

// Even numbers become links to one fixed address, odd ones plain elements with an empty address;
// {12, 10, 13} gives link, link, plain.
std::vector<PageState::PageElement> elementsNumbered(std::vector<std::uint32_t> numbers) {
    std::vector<PageState::PageElement> elements;
    for (std::uint32_t number : numbers)
        elements.push_back(
            {number, number % 2 == 0, number % 2 == 0 ? u"https://a.example/" : u""});
    return elements;
}

// The ids in the order name() returned them, which is the order the elements were given.
std::vector<int> namesIn(const std::vector<ElementInfo>& named) {
    std::vector<int> names;
    for (const ElementInfo& info : named)
        names.push_back(info.id);
    return names;
}

TEST(PageState, ElementsKeepTheirNamesWithinTheirDocument) {
    PageState state;
    // Elements 10, 11 and 12 of document 7, named for the first time.
    const std::vector<ElementInfo> first = state.name(
        7,
        {{10, true, u"https://a.example/x"}, {11, false, u""}, {12, true, u"https://b.example/"}});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(first[0].isLink);
    EXPECT_EQ(first[0].href, u"https://a.example/x");
    EXPECT_FALSE(first[1].isLink);
    EXPECT_EQ(std::set<int>({first[0].id, first[1].id, first[2].id}).size(), 3u);

    // The same document walked again: known elements keep their names, a new one gets its own.
    const std::vector<ElementInfo> again = state.name(7, elementsNumbered({12, 10, 13}));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].id, first[2].id);
    EXPECT_EQ(again[1].id, first[0].id);
    // Four distinct ids: 13's name is none of the three earlier ones.
    EXPECT_EQ(std::set<int>({first[0].id, first[1].id, first[2].id, again[2].id}).size(), 4u);

    for (const ElementInfo& info : first) {
        const std::optional<PageState::Place> place = state.placeOf(info.id);
        ASSERT_TRUE(place) << info.id;
        EXPECT_EQ(place->document, 7u);
        EXPECT_EQ(state.nameOf(7, place->element), info.id);
        // The same element number in another document is not this element.
        EXPECT_EQ(state.nameOf(8, place->element), std::nullopt);
    }
    // A name maps back to the element number it was given for, here 11 in document 7.
    EXPECT_EQ(state.placeOf(first[1].id), (PageState::Place{7, 11}));
    EXPECT_EQ(state.nameOf(7, 99), std::nullopt);
    // The test expects 0 and -1 never to be handed out as names.
    EXPECT_EQ(state.placeOf(0), std::nullopt);
    EXPECT_EQ(state.placeOf(-1), std::nullopt);
}

TEST(PageState, NamesOfAnEarlierDocumentAreGoneAndNeverUsedAgain) {
    PageState state;
    std::set<int> used;
    std::vector<int> earlier;
    // Each step names the same element numbers in a document other than the last one: by another
    // document number, or after a commit (also under the same document number).
    struct Step {
        bool commit;
        std::uint64_t document;
    };
    // Document 1; document 2 with no commit; a commit and document 2 again; a commit and document
    // 3; document 4 with no commit. Each step names elements 1 and 2.
    const Step steps[] = {{false, 1}, {false, 2}, {true, 2}, {true, 3}, {false, 4}};
    const auto expectGone = [&state](const std::vector<int>& names) {
        for (int name : names)
            EXPECT_EQ(state.placeOf(name), std::nullopt) << name;
    };
    for (const Step& step : steps) {
        if (step.commit) {
            state.documentCommitted();
            // Checked right after the commit, before anything new is named.
            expectGone(earlier);
        }
        const std::vector<int> names = namesIn(state.name(step.document, elementsNumbered({1, 2})));
        expectGone(earlier);
        for (int name : names) {
            // used collects every name of every step; a failed insert means a name came back.
            EXPECT_TRUE(used.insert(name).second) << "name " << name << " used again";
            // Order is kept, so names[0] is element 1's name and names[1] element 2's.
            EXPECT_EQ(state.placeOf(name),
                      (PageState::Place{step.document, name == names[0] ? 1u : 2u}));
        }
        EXPECT_EQ(state.nameOf(step.document, 1), names[0]);
        earlier = names;
    }
    // A commit alone, with nothing named after it, clears document 4's names.
    state.documentCommitted();
    EXPECT_EQ(state.nameOf(4, 1), std::nullopt);
    expectGone(earlier);
}

TEST(PageState, ADocumentsElementsPastTheBoundAreNotNamed) {
    PageState state;
    // Five elements past the bound, numbered 0 to kMaxElements + 4.
    std::vector<PageState::PageElement> many(kMaxElements + 5);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i].number = static_cast<std::uint32_t>(i);
    const std::vector<ElementInfo> named = state.name(1, many);
    // Exactly kMaxElements names: number kMaxElements - 1 is named and kMaxElements is not.
    EXPECT_EQ(named.size(), kMaxElements);
    EXPECT_TRUE(state.nameOf(1, static_cast<std::uint32_t>(kMaxElements - 1)));
    EXPECT_FALSE(state.nameOf(1, static_cast<std::uint32_t>(kMaxElements)));
}

TEST(PageState, FramesAreNumberedFromOneWithinADocumentAndAfreshAfterACommit) {
    PageState state;
    // Numbers follow the order of first asking: frame 500 gets 1, frame 17 gets 2, and asking
    // again returns the same number.
    EXPECT_EQ(state.frameNumber(500), 1);
    EXPECT_EQ(state.frameNumber(17), 2);
    EXPECT_EQ(state.frameNumber(500), 1);
    EXPECT_EQ(state.frameNumber(17), 2);

    // Up to the bound for one document; known frames keep their numbers past it.
    std::set<int> numbers{1, 2};
    // New frame ids from 1000 up take numbers until kMaxFrames distinct ones are in use, counting
    // 1 and 2.
    for (std::uint64_t frame = 1000; numbers.size() < kMaxFrames; ++frame) {
        const std::optional<int> number = state.frameNumber(frame);
        ASSERT_TRUE(number) << frame;
        EXPECT_TRUE(numbers.insert(*number).second) << *number;
    }
    // Frame 1 is new and comes past the bound, so it gets none; frame 500, already numbered, keeps
    // 1.
    EXPECT_EQ(state.frameNumber(1), std::nullopt);
    EXPECT_EQ(state.frameNumber(500), 1);

    // A new document: the same frames get numbers none of the earlier document's had.
    state.documentCommitted();
    const std::optional<int> again = state.frameNumber(500);
    ASSERT_TRUE(again);
    EXPECT_GT(*again, 0);
    // The new number differs from every number the earlier document gave, not only from 500's old
    // 1.
    EXPECT_FALSE(numbers.contains(*again));
    EXPECT_EQ(state.frameNumber(500), again);
    // The bound is per document: frame 1, refused before the commit, is numbered now.
    EXPECT_TRUE(state.frameNumber(1));
}

TEST(PageState, EveryCommitStartsANewGeneration) {
    PageState state;
    // seen starts with the first generation, so each later one must differ from all before it.
    std::set<std::uint64_t> seen{state.generation()};
    for (int i = 0; i < 5; ++i) {
        const std::uint64_t asked = state.generation();
        state.documentCommitted();
        EXPECT_NE(state.generation(), asked); // an answer asked for before is stale
        EXPECT_TRUE(seen.insert(state.generation()).second);
    }
    // Naming and numbering do not change it.
    const std::uint64_t now = state.generation();
    // name's result is dropped; only whether it moves the generation matters.
    state.name(3, elementsNumbered({1}));
    state.frameNumber(9);
    EXPECT_EQ(state.generation(), now);
}

TEST(PageState, AnsweringNestsAndMayOutliveTheState) {
    auto state = std::make_unique<PageState>();
    EXPECT_FALSE(state->answeringPage());
    {
        // answering() returns a token; answeringPage() stays true while any token of this state
        // lives.
        PageState::Answering outer = state->answering();
        EXPECT_TRUE(state->answeringPage());
        {
            PageState::Answering inner = state->answering();
            EXPECT_TRUE(state->answeringPage());
        }
        EXPECT_TRUE(state->answeringPage()); // the outer call still waits
        // A commit leaves pending answering calls in place.
        state->documentCommitted();
        EXPECT_TRUE(state->answeringPage());
    }
    EXPECT_FALSE(state->answeringPage());

    {
        // A nested loop the answer ran tore the state down; the call then returns.
        PageState::Answering token = state->answering();
        // The state is destroyed while token lives; token's destructor then runs with no state
        // behind it, and the test requires that to work.
        state.reset();
    }

    // Another state's calls are its own.
    PageState other;
    // other keeps a live token to the end of the test, while fresh never gets one.
    PageState::Answering answering = other.answering();
    PageState fresh;
    EXPECT_TRUE(other.answeringPage());
    EXPECT_FALSE(fresh.answeringPage());
}

} // namespace
