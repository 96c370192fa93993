#include "windows/LoginPageUrl.h"

#define TARNWICK_WIDEN2(text) u##text
#define TARNWICK_WIDEN(text) TARNWICK_WIDEN2(text)

const char16_t* LoginPageUrl() {
    return TARNWICK_WIDEN(TARNWICK_LOGIN_URL);
}
