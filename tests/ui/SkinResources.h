#pragma once

#include "platform/base/WinTypes.h"

// The program's own resources registered as the executable's, with one strip of the tests' own:
// a PNG of 74 x 105 pixels, bands of 26 rows in red, green, blue and yellow and one last row of
// magenta (tests/inputs/strip-74x105.png).
constexpr UINT kTestStrip = 990;
constexpr std::uint32_t kStripRest = 0xFFFF0000;
constexpr std::uint32_t kStripHover = 0xFF00FF00;
constexpr std::uint32_t kStripPressed = 0xFF0000FF;
constexpr std::uint32_t kStripUnseen = 0xFFFFFF00;
constexpr std::uint32_t kStripLastRow = 0xFFFF00FF;
