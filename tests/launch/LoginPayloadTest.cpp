// The login payload read on its own. A value the page sends with a NUL in it is cut there: the
// launch arguments are stored as a terminated text, so a NUL left inside would cut off everything
// after it, the authentication key included.

#include "launch/LoginPayload.h"

#include <gtest/gtest.h>
#include <locale.h>

namespace {

// The thread reads text in the locale's code page while the object lives.
class ThreadLocale {
public:
    explicit ThreadLocale(const char* name)
        : m_locale(newlocale(LC_ALL_MASK, name, nullptr)),
          m_previous(m_locale ? uselocale(m_locale) : nullptr) {}
    ~ThreadLocale() {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;
    bool valid() const { return m_locale != nullptr; }

private:
    locale_t m_locale;
    locale_t m_previous;
};

} // namespace

TEST(LoginPayload, ValuesAreCutAtTheirFirstNul) {
    const ThreadLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.valid());

    const struct {
        const char* name;
        std::string document;
        std::u16string authKey;
        std::u16string launchArgs;
    } cases[] = {
        {"inside the uid",
         R"({"uid":"a\u0000b","token":"t","server_id":"1","other":"pc","sign":"s"})", u"t&1&pc&s",
         u" ,id^a,auth_key^t&1&pc&s,pid^orvane"},
        {"first in the token",
         R"({"uid":"7","token":"\u0000x","server_id":"1","other":"pc","sign":"s"})", u"&1&pc&s",
         u" ,id^7,auth_key^&1&pc&s,pid^orvane"},
        {"after a non-ASCII character in the sign",
         R"({"uid":"7","token":"t","server_id":"1","other":"pc","sign":"签\u0000x"})", u"t&1&pc&签",
         u" ,id^7,auth_key^t&1&pc&签,pid^orvane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto login = ReadLoginPayload(c.document);
        ASSERT_TRUE(login.has_value());
        EXPECT_EQ(login->authKey, c.authKey);
        EXPECT_EQ(login->launchArgs, c.launchArgs);
    }
}
