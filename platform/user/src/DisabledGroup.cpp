/*
 * The constructor finds the owner's topmost owner and every window owned by it at any depth, and
 * disables those that are enabled. The destructor re-enables only the windows that the constructor
 * disabled and that still exist, so windows that were already disabled stay that way.
 */
#include "DisabledGroup.h"

#include "platform/user/Windows.h"

namespace platform::user {

DisabledGroup::DisabledGroup(HWND owner, HWND except) {
    if (!owner || !IsWindow(owner))
        return;
    HWND root = owner;
    // The climb ends at the owner that has no owner of its own.
    while (HWND up = GetWindow(root, GW_OWNER))
        root = up;
    std::vector<HWND> group{root};
    for (HWND w : topLevelWindows()) {
        HWND o = GetWindow(w, GW_OWNER);
        while (o && o != root)
            o = GetWindow(o, GW_OWNER);
        if (w != except && o == root)
            group.push_back(w);
    }
    for (HWND w : group)
        if (IsWindowEnabled(w)) {
            EnableWindow(w, FALSE);
            m_disabled.push_back(w);
        }
}

DisabledGroup::~DisabledGroup() {
    for (HWND w : m_disabled)
        if (IsWindow(w))
            EnableWindow(w, TRUE);
}

} // namespace platform::user
