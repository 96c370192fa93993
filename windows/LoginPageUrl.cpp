/*
 * Returns the build-configured login page address as a UTF-16 string.
 */
#include "windows/LoginPageUrl.h"

#include "platform/base/WideLiteral.h"

const char16_t* LoginPageUrl() {
    return TARNWICK_WIDE_LITERAL(TARNWICK_LOGIN_URL);
}
