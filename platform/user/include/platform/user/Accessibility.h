#pragma once

// What an assistive technology (a screen reader) is told of the model's windows: each top-level
// window, and inside it the children it can speak of, with a role and a name. A button's or a
// label's name is its text (an image button is given a text for it); a dialog without a title
// is named by its first label; another window without a title by its owner's name.

#include "platform/user/WinUser.h"

#include <string>
#include <vector>

namespace platform::user {

enum class AccessibleRole { Frame, Dialog, Panel, PushButton, Label };

struct AccessibleElement {
    HWND window = nullptr;
    AccessibleRole role = AccessibleRole::Panel;
    std::u16string name;
    RECT rect{0, 0, 0, 0}; // on the screen
    bool enabled = true;
};

// The top-level window itself.
AccessibleElement accessibleWindow(HWND topLevel);
// The visible children of a top-level window (at any depth) that have a role, in the order a
// reader goes through them: their order on the screen, top to bottom, left to right.
std::vector<AccessibleElement> accessibleChildren(HWND topLevel);

// What the element does when an assistive technology presses it (a button's click).
bool pressAccessible(HWND window);

} // namespace platform::user
