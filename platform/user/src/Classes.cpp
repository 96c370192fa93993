/*
 * Keeps every registered window class in one process-wide map keyed by lower-cased name. Because
 * the map is not a session part, it lives on across resetSession.
 */
#include "Classes.h"

#include "platform/user/Windows.h"

#include <map>

namespace platform::user {

namespace {

std::map<std::u16string, WindowClass>& classes() {
    static std::map<std::u16string, WindowClass> all;
    return all;
}

} // namespace

std::u16string lowered(LPCWSTR name) {
    std::u16string text = name ? name : u"";
    // Only ASCII A to Z are folded, so "Button" and "button" match, but other letters are compared
    // as they are.
    for (auto& c : text)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
    return text;
}

const WindowClass* findClass(LPCWSTR name) {
    const auto found = classes().find(lowered(name));
    return found == classes().end() ? nullptr : &found->second;
}

} // namespace platform::user

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    using namespace platform::user;
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    // Registering a name again replaces the earlier class. The returned atom is the map's size, so
    // a re-registration returns the current count rather than a new number.
    classes()[lowered(windowClass->lpszClassName)] = {windowClass->style, windowClass->lpfnWndProc,
                                                      windowClass->hbrBackground};
    return static_cast<ATOM>(classes().size());
}
