#pragma once

// While a modal dialog or a message box is up, the group of windows it was opened from takes no
// input: the owner's topmost owner and every window it owns, directly or through others, except
// the dialog itself. They take input again when this goes, before the dialog does, so that the
// owner can be activated in its place.

#include "platform/user/WinUser.h"

#include <vector>

namespace platform::user {

class DisabledGroup {
public:
    DisabledGroup(HWND owner, HWND except);
    ~DisabledGroup();
    DisabledGroup(const DisabledGroup&) = delete;
    DisabledGroup& operator=(const DisabledGroup&) = delete;

private:
    std::vector<HWND> m_disabled;
};

} // namespace platform::user
