#include "platform/user/Backend.h"

#include "platform/backend/NullBackend.h"

namespace platform::user {

namespace {

Backend*& current() {
    static NullBackend none;
    static Backend* installed = &none;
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
