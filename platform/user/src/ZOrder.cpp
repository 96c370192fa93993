/*
 * Keeps each sibling list ordered topmost first and derives screen geometry and visibility by
 * walking parent and owner links. Every reordering takes the window out of its sibling list (its
 * parent's children, or topLevels for a top-level window) and puts it back by the caller's rule.
 * It then restores the rule that owned windows stay above their owners and reports whether the
 * list changed. The geometry helpers climb from a child to its top-level window, adding up
 * rectangle offsets.
 */
#include "WindowTable.h"

#include <algorithm>

namespace platform::user {

namespace {

// Owned windows stay above their owners: any that ended up below is moved to just above.
void keepOwnedWindowsAbove(std::vector<Window*>& list) {
    // Each pass makes at most one move and then rescans from the top. The bound of size squared
    // plus one ends the loop even if moves keep happening. For example, with [A, B] where A owns
    // B, B is erased and inserted at A's index, giving [B, A].
    for (std::size_t pass = 0; pass < list.size() * list.size() + 1; ++pass) {
        bool moved = false;
        for (std::size_t i = 0; i < list.size() && !moved; ++i) {
            Window* w = list[i];
            if (!w->owner())
                continue;
            const auto owner = std::find(list.begin(), list.end(), w->owner());
            // An owner that is not in this list is ignored.
            if (owner != list.end() && owner < list.begin() + static_cast<std::ptrdiff_t>(i)) {
                const auto ownerIndex = owner - list.begin();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                list.insert(list.begin() + ownerIndex, w);
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}

template <typename Insert> bool reorder(Window* window, Insert insert) {
    auto& siblings = ZOrder::siblingsOf(window);
    // This copy is kept only to tell whether the order changed.
    const std::vector<Window*> before = siblings;
    std::erase(siblings, window);
    insert(siblings);
    keepOwnedWindowsAbove(siblings);
    // For example, bringing the topmost window to the top again, when no owner rule moves
    // anything, leaves the list equal and returns false.
    return siblings != before;
}

} // namespace

std::vector<Window*>& ZOrder::siblingsOf(Window* window) {
    return window->isChild() ? window->parent()->children() : topLevels();
}

bool ZOrder::bringToTop(Window* window) {
    return reorder(window, [&](std::vector<Window*>& s) { s.insert(s.begin(), window); });
}

bool ZOrder::placeBelow(Window* window, Window* above) {
    return reorder(window, [&](std::vector<Window*>& s) {
        const auto at = std::find(s.begin(), s.end(), above);
        // When `above` is not a sibling, the window goes to the top. Otherwise it lands just after
        // `above`, which is directly below it.
        s.insert(at == s.end() ? s.begin() : at + 1, window);
    });
}

bool ZOrder::placeAtBottom(Window* window) {
    return reorder(window, [&](std::vector<Window*>& s) { s.push_back(window); });
}

void ZOrder::remove(Window* window) {
    std::erase(siblingsOf(window), window);
}

RECT screenRect(const Window* window) {
    RECT r = window->rect();
    // A child's rectangle is relative to its parent, so each ancestor's origin up to the top-level
    // window is added. For example, a child at (5, 5) in a top-level window at (100, 200) lands at
    // (105, 205).
    for (const Window* p = window->isChild() ? window->parent() : nullptr; p;
         p = p->isChild() ? p->parent() : nullptr) {
        r = offset(r, p->rect().left, p->rect().top);
        if (!p->isChild())
            break;
    }
    return r;
}

Window* topLevelWindow(Window* window) {
    while (window && window->isChild())
        window = window->parent();
    return window;
}

RECT rectInTopLevel(const Window* window) {
    const RECT own = screenRect(window);
    // The const_cast exists only because topLevelWindow takes a non-const pointer, and nothing is
    // modified.
    const RECT top = screenRect(topLevelWindow(const_cast<Window*>(window)));
    return offset(own, -top.left, -top.top);
}

bool onScreen(const Window* window) {
    for (const Window* w = window; w; w = w->isChild() ? w->parent() : nullptr) {
        // A hidden or minimised window anywhere up the parent chain hides this one.
        if (!(w->style() & WS_VISIBLE) || w->iconic())
            return false;
        if (!w->isChild()) {
            // Only the top-level window's chain of owners is checked, and only for being
            // minimised.
            for (const Window* o = w->owner(); o; o = o->owner())
                if (o->iconic())
                    return false;
            break;
        }
    }
    return true;
}

} // namespace platform::user
