/*
 * Passes top-level window events to the backend; events on children are dropped, or reported
 * through their top-level window. placed() reports the rectangle and the neighbour found by
 * windowAbove. showStateChanged works out the presence from the window's state, reports it only
 * when it differs from the stored one, then does the same for each owned window.
 */
#include "Presenter.h"

#include "platform/user/Backend.h"

#include <algorithm>

namespace platform::user::presenter {

namespace {

HWND windowAbove(Window* window) {
    const auto& tops = topLevels();
    const auto at = std::find(tops.begin(), tops.end(), window);
    // Returns the handle of the entry just before the window in topLevels(), or nullptr when the
    // window is first or not listed.
    return at == tops.end() || at == tops.begin() ? nullptr : (*(at - 1))->handle();
}

Window::Presence presenceOf(const Window* window) {
    // An iconic window counts as minimised only while WS_VISIBLE is set; otherwise onScreen
    // decides between shown and hidden.
    if (window->iconic() && (window->style() & WS_VISIBLE))
        return Window::Presence::Minimised;
    return onScreen(window) ? Window::Presence::Shown : Window::Presence::Hidden;
}

} // namespace

void created(Window* window) {
    if (!window->isChild())
        backend().windowCreated(window->handle());
}

void destroyed(Window* window) {
    if (!window->isChild())
        backend().windowDestroyed(window->handle());
}

void placed(Window* window) {
    Window* top = topLevelWindow(window);
    // Called for a child, this reports nothing.
    if (top != window)
        return;
    backend().windowPlaced(top->handle(), top->rect(), windowAbove(top));
}

void showStateChanged(Window* window) {
    if (window->isChild() || !window->alive())
        return;
    const Window::Presence now = presenceOf(window);
    if (now != window->presence()) {
        // The new presence is stored before the backend is told, so a later call finds it current.
        window->setPresence(now);
        switch (now) {
        case Window::Presence::Shown:
            backend().windowShown(window->handle());
            break;
        case Window::Presence::Hidden:
            backend().windowHidden(window->handle());
            break;
        case Window::Presence::Minimised:
            backend().windowMinimised(window->handle());
            break;
        }
    }
    // The loop goes over a copy, so it is not disturbed if the list changes during the backend
    // calls or the recursion.
    for (Window* other : std::vector<Window*>(topLevels()))
        if (other->owner() == window)
            showStateChanged(other);
}

void pictureChanged(Window* topLevel, const RECT& area) {
    if (isEmpty(area))
        return;
    topLevel->pictureChanged(area);
    // Window::pictureChanged has already raised the serial, so the backend receives the new one.
    backend().pictureChanged(topLevel->handle(), topLevel->pictureSerial(), area);
}

void textChanged(Window* window) {
    if (!window->isChild())
        backend().textChanged(window->handle(), window->text());
}

void iconChanged(Window* window) {
    if (!window->isChild())
        backend().iconChanged(window->handle(), window->icon(true));
}

} // namespace platform::user::presenter
