/*
 * Hands out the build's launcher download address and expected digest.
 */
#include "launch/LauncherUrl.h"

#include "platform/base/WideLiteral.h"

const char16_t* LauncherDownloadUrl() {
    return TARNWICK_WIDE_LITERAL(TARNWICK_LAUNCHER_URL);
}

const char* LauncherSha256() {
    return TARNWICK_LAUNCHER_SHA256;
}
