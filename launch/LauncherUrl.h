#pragma once

// Where the game launcher is downloaded from when it is missing: the build's setting.
const char16_t* LauncherDownloadUrl();

// The SHA-256 a downloaded launcher must have, as 64 lowercase hexadecimal digits; empty when
// the build sets none (any download is taken).
const char* LauncherSha256();
