#pragma once

#include "platform/base/WinTypes.h"

// Commands the framework's own classes handle.
constexpr UINT ID_HELP = 0xE146; // help for the active context
