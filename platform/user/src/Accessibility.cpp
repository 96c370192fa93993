#include "platform/user/Accessibility.h"

#include "WindowOps.h"
#include "platform/user/Dialogs.h"
#include "platform/user/Messages.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <functional>

namespace platform::user {

namespace {

bool isButton(const Window& w) {
    if (w.className != u"button") // class names are kept in lower case
        return false;
    const DWORD kind = w.style() & 0x0F; // BS_TYPEMASK
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW;
}

RECT screenRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

void collect(const Window& parent, std::vector<AccessibleElement>& out) {
    for (const Window* child : parent.children()) {
        if (!child->alive() || !child->visible())
            continue;
        if (isButton(*child))
            out.push_back({child->handle(), AccessibleRole::PushButton, child->text(),
                           screenRectOf(child->handle()), child->enabled()});
        else if (child->className == u"static" && !child->text().empty())
            out.push_back({child->handle(), AccessibleRole::Label, child->text(),
                           screenRectOf(child->handle()), child->enabled()});
        collect(*child, out);
    }
}

} // namespace

AccessibleElement accessibleWindow(HWND topLevel) {
    const Window* w = windowOf(topLevel);
    if (!w)
        return {};
    AccessibleElement element{topLevel, AccessibleRole::Frame, w->text(), screenRectOf(topLevel),
                              w->enabled()};
    // A dialog is an owned one that runs modally: it asks; another owned window is part of its
    // owner's. A window without owner is the program's frame (the login window runs modally too).
    const HWND owner = GetWindow(topLevel, GW_OWNER);
    if (owner && isModalDialog(topLevel))
        element.role = AccessibleRole::Dialog;
    else if (owner)
        element.role = AccessibleRole::Panel;
    if (element.name.empty()) {
        if (element.role == AccessibleRole::Dialog) {
            for (const AccessibleElement& child : accessibleChildren(topLevel))
                if (child.role == AccessibleRole::Label) {
                    element.name = child.name;
                    break;
                }
        } else if (owner) {
            element.name = accessibleWindow(owner).name;
        }
    }
    return element;
}

std::vector<AccessibleElement> accessibleChildren(HWND topLevel) {
    std::vector<AccessibleElement> elements;
    if (const Window* w = windowOf(topLevel))
        collect(*w, elements);
    std::stable_sort(elements.begin(), elements.end(),
                     [](const AccessibleElement& a, const AccessibleElement& b) {
                         return a.rect.top != b.rect.top ? a.rect.top < b.rect.top
                                                         : a.rect.left < b.rect.left;
                     });
    return elements;
}

bool pressAccessible(HWND window) {
    const Window* w = windowOf(window);
    if (!w || !isButton(*w) || !IsWindowEnabled(window) || !IsWindowVisible(window))
        return false;
    // Posted, as a click's command is sent from the loop: what the command starts (a dialog) does
    // not run inside the assistive technology's request.
    return PostMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                        reinterpret_cast<LPARAM>(window)) != FALSE;
}

} // namespace platform::user
