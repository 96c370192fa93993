#include "platform/user/Painting.h"
#include "platform/user/Session.h"

#include "Presenter.h"
#include "WindowOps.h"
#include "platform/gdi/Surfaces.h"
#include "platform/user/Messages.h"

#include <algorithm>

namespace platform::user {

namespace {

// The area of the top-level window's picture being painted right now, if a paint is running.
struct PaintRound {
    Window* top = nullptr;
    RECT area{0, 0, 0, 0};
    std::vector<HWND> begun; // the windows that began painting in it
};
PaintRound g_round;

std::uint64_t g_paintedTrees = 0;
std::uint64_t g_paintedPixels = 0;

// Where a window lies within its top-level window's picture, and the part of it its parents
// leave visible.
RECT visiblePart(const Window* window) {
    RECT clip = rectInTopLevel(window);
    for (const Window* p = window->isChild() ? window->parent() : nullptr; p;
         p = p->isChild() ? p->parent() : nullptr)
        clip = intersection(clip, rectInTopLevel(p));
    return clip;
}

// The areas drawn outside a paint round (a window context kept by its owner), by top-level
// window, wait to be shown.
struct DrawnOutside {
    std::vector<std::pair<HWND, std::optional<RECT>>> areas;
};

std::optional<RECT>& drawnOutside(Window* top) {
    auto& areas = session().part<DrawnOutside>().areas;
    std::erase_if(areas, [](const auto& entry) { return !windowOf(entry.first); });
    for (auto& [handle, area] : areas)
        if (handle == top->handle())
            return area;
    areas.emplace_back(top->handle(), std::nullopt);
    return areas.back().second;
}

void reportDrawnOutside() {
    for (Window* top : std::vector<Window*>(topLevels())) {
        std::optional<RECT>& drawn = drawnOutside(top);
        if (drawn) {
            const RECT area = *drawn;
            drawn.reset();
            presenter::pictureChanged(top, area);
        }
    }
}

HDC windowContext(HWND handle, std::optional<RECT> limit) {
    return platform::gdi::createWindowDC(
        [handle, limit]() -> std::optional<platform::gdi::SurfaceTarget> {
            Window* w = windowOf(handle);
            if (!w)
                return std::nullopt;
            Window* top = topLevelWindow(w);
            const RECT place = rectInTopLevel(w);
            RECT clip = visiblePart(w);
            if (limit)
                clip = intersection(clip, *limit);
            // While its top-level window paints, a context draws only on the area being painted:
            // elsewhere the picture is already whole, and drawing again would blend twice.
            if (g_round.top == top)
                clip = intersection(clip, g_round.area);
            const Layering& layering = top->layering();
            const bool keyed = (top->exStyle() & WS_EX_LAYERED) && layering.colourKeyed;
            return platform::gdi::SurfaceTarget{top->surface(), POINT{place.left, place.top}, clip,
                                                keyed ? std::optional<COLORREF>(layering.colourKey)
                                                      : std::nullopt};
        },
        [handle](const RECT& area) {
            Window* top = topLevelWindow(windowOf(handle));
            if (!top || (g_round.top == top && unionOf(area, g_round.area) == g_round.area))
                return; // the paint round shows it
            std::optional<RECT>& drawn = drawnOutside(top);
            drawn = drawn ? unionOf(*drawn, area) : area;
        });
}

void paintWindow(Window* window, const RECT& area) {
    if (isEmpty(intersection(visiblePart(window), area)))
        return;
    SendMessageW(window->handle(), WM_PAINT, 0, 0);
    if (!window->alive())
        return;
    // Children paint after their parent, the bottom one first.
    const std::vector<Window*> children = window->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->alive() && ((*it)->style() & WS_VISIBLE))
            paintWindow(*it, area);
}

// Paints the damaged area of the top-level window's picture: clears it, lets every window over
// it paint (clipped to it), and shows it.
void paintTree(Window* top) {
    const DeliveryScope scope;
    cairo_surface_t* surface = top->surface();
    if (!top->damage())
        return;
    const RECT area = *top->damage();
    top->clearDamage();
    ++g_paintedTrees;
    g_paintedPixels += static_cast<std::uint64_t>(width(area)) * height(area);
    {
        CairoContext cr(cairo_create(surface));
        cairo_rectangle(cr.get(), area.left, area.top, width(area), height(area));
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr.get());
    }
    const PaintRound outer = g_round;
    g_round = PaintRound{top, area, {}};
    paintWindow(top, area);
    g_round = outer;
    if (top->alive())
        presenter::pictureChanged(top, area);
}

} // namespace

std::uint64_t paintedTrees() {
    return g_paintedTrees;
}

std::uint64_t paintedPixels() {
    return g_paintedPixels;
}

void paintPendingWindows() {
    // Painting may create or destroy windows: take the list first and check each as it comes
    // (the objects of those destroyed stay readable until this returns).
    const DeliveryScope scope;
    for (Window* top : std::vector<Window*>(topLevels()))
        if (top->alive() && top->damage() && onScreen(top)) {
            if (top->showsPicture())
                top->clearDamage(); // its picture shows, whatever would be painted
            else
                paintTree(top);
        }
    reportDrawnOutside();
}

void invalidate(Window* window, const RECT* area) {
    Window* top = topLevelWindow(window);
    if (!top)
        return;
    RECT target = visiblePart(window);
    if (area) {
        const RECT place = rectInTopLevel(window);
        target = intersection(target, offset(*area, place.left, place.top));
    }
    top->damage(target);
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

// BeginPaint hands out a context clipped to the area being painted. What the window invalidated
// of that area before it began painting is thereby painted now (its update is validated), and a
// second BeginPaint of the window in the same pass (a handler that lets the default processing
// paint too) finds nothing left to paint: no erase, an empty clip.
HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    Window* window = windowOf(handle);
    if (!window || !paint)
        return nullptr;
    Window* top = topLevelWindow(window);
    const bool inRound = g_round.top == top;
    const bool again = inRound && std::find(g_round.begun.begin(), g_round.begun.end(), handle) !=
                                      g_round.begun.end();
    const RECT area = again ? RECT{0, 0, 0, 0} : inRound ? g_round.area : visiblePart(window);
    const RECT own = intersection(area, visiblePart(window));
    if (inRound && top->damage() && !isEmpty(own) && unionOf(*top->damage(), own) == own)
        top->clearDamage();
    if (inRound)
        g_round.begun.push_back(handle);
    HDC dc = windowContext(handle, area);
    paint->hdc = dc;
    paint->fErase = again                                                                  ? FALSE
                    : SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE
                                                                                           : TRUE;
    const RECT place = rectInTopLevel(window);
    paint->rcPaint = offset(intersection(area, visiblePart(window)), -place.left, -place.top);
    paint->fRestore = FALSE;
    paint->fIncUpdate = FALSE;
    return dc;
}

BOOL EndPaint(HWND /*handle*/, const PAINTSTRUCT* paint) {
    if (!paint)
        return FALSE;
    DeleteDC(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND handle) {
    return windowOf(handle) ? windowContext(handle, std::nullopt) : nullptr;
}

HDC GetWindowDC(HWND handle) {
    return GetDC(handle);
}

int ReleaseDC(HWND /*handle*/, HDC dc) {
    return DeleteDC(dc) ? 1 : 0;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL /*erase*/) {
    if (!handle) {
        for (Window* top : topLevels())
            top->damageAll();
        return TRUE;
    }
    Window* window = windowOf(handle);
    if (!window)
        return FALSE;
    invalidate(window, rect);
    return TRUE;
}

BOOL UpdateWindow(HWND handle) {
    Window* window = windowOf(handle);
    if (!window)
        return FALSE;
    Window* top = topLevelWindow(window);
    if (top->damage() && onScreen(top))
        paintTree(top);
    return TRUE;
}
