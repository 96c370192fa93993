#pragma once

// The operator's login page, opened once at start: the build's setting.
const char16_t* LoginPageUrl();
