#include "platform/base/Geometry.h"

#include <algorithm>

namespace platform {

// The overlap runs from the larger start to the smaller end. For example, {0,0,5,5} and {6,0,9,5}
// give {6,0,5,5}, which is empty and so becomes {0,0,0,0}.
RECT intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (isEmpty(r))
        r = RECT{0, 0, 0, 0};
    return r;
}

} // namespace platform

namespace platform {

RECT unionOf(const RECT& a, const RECT& b) {
    // An empty side returns the other unchanged, so an empty rectangle's coordinates never stretch
    // the union.
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace platform
