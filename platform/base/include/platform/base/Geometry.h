/*
 * Win32-shaped POINT, SIZE and RECT with the helpers the model computes with; a RECT is half-open,
 * holding left to right-1 and top to bottom-1.
 */
#pragma once

#include "platform/base/WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

namespace platform {

// For an inverted rectangle these are negative; isEmpty counts a zero or negative extent as empty.
inline LONG width(const RECT& r) {
    return r.right - r.left;
}
inline LONG height(const RECT& r) {
    return r.bottom - r.top;
}
// For example, {0,0,10,10} contains (9,9) but not (10,0), since right and bottom are excluded.
inline bool contains(const RECT& r, LONG x, LONG y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
RECT intersection(const RECT& a, const RECT& b);
// The smallest rectangle holding both (an empty one adds nothing).
RECT unionOf(const RECT& a, const RECT& b);
// Moves both corners by the same amount, so width and height are kept.
inline RECT offset(const RECT& r, LONG dx, LONG dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
inline bool isEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace platform
