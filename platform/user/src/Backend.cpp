#include "platform/user/Backend.h"

#include "platform/backend/headless/HeadlessBackend.h"

namespace platform::user {

namespace {

Backend*& current() {
    static Backend* installed = &platform::headless::backend();
    return installed;
}

} // namespace

Backend& backend() {
    return *current();
}

void installBackend(Backend& backend) {
    current() = &backend;
}

} // namespace platform::user
