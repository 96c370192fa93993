// The AppLogin payload, as the login page hands it over, read into the authentication key and the
// launch arguments. The text is read twice: in a UTF-8 locale and in the C locale (ASCII), the
// two code pages the program meets. Whether it is a login must not depend on the locale, and what
// it gives has the shape the launcher expects.

#include "fuzz/Check.h"
#include "launch/LoginPayload.h"

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

locale_t g_utf8 = nullptr;
locale_t g_ascii = nullptr;

// " ,id^" uid ",auth_key^" key ",pid^orvane", the key being four values joined by '&'.
void checkShape(const LoginPayload& login) {
    const std::u16string_view args = login.launchArgs;
    check(args.starts_with(u" ,id^"));
    check(args.ends_with(u",auth_key^" + login.authKey + u",pid^orvane"));
    std::size_t ampersands = 0;
    for (char16_t c : login.authKey)
        ampersands += c == u'&';
    check(ampersands >= 3);
    // The values were cut at their first NUL.
    check(args.find(u'\0') == std::u16string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
    g_ascii = newlocale(LC_ALL_MASK, "C", nullptr);
    if (!g_utf8 || !g_ascii)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string document(reinterpret_cast<const char*>(data), size);

    uselocale(g_utf8);
    const auto wide = ReadLoginPayload(document);
    uselocale(g_ascii);
    const auto ascii = ReadLoginPayload(document);
    uselocale(LC_GLOBAL_LOCALE);

    check(wide.has_value() == ascii.has_value());
    if (!wide)
        return 0;
    checkShape(*wide);
    checkShape(*ascii);
    // In ASCII, whatever is not ASCII has become the replacement character.
    for (char16_t c : ascii->launchArgs)
        check(c < 0x80 || c == 0xFFFD);
    return 0;
}
