#pragma once

#include <string_view>

namespace platform::inet {

// What the header lines received so far tell about a transfer's responses. Each response (an
// interim one, a redirect that is followed, the final one) starts with its status line; its empty
// line ends it. The transfer waits for `complete`: the empty line of a response that is neither
// interim (1xx) nor a redirect with a Location to follow.
struct ResponseHeaders {
    long status = 0;          // the current response's status code; 0 when unreadable
    bool hasLocation = false; // the current response has a Location header
    bool complete = false;    // the final response's headers have all arrived

    // Takes one header line as received, with its line end.
    void takeLine(std::string_view line);
};

} // namespace platform::inet
