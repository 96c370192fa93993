#pragma once

#include "platform/backend/Backend.h"

namespace platform::user {

// The backend the model tells what happened: the null one until a backend installs itself.
// The backend must outlive the model's use of it (a backend is a static of its library).
Backend& backend();
void installBackend(Backend& backend);

} // namespace platform::user
