/*
 * Follows one transfer's header lines to tell when the final response's headers have all arrived.
 */
#include "ResponseHeaders.h"

#include <cstdlib>
#include <string>
#include <strings.h>

namespace platform::inet {

namespace {

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

void ResponseHeaders::takeLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        hasLocation = false;
        status = 0;
        const auto space = line.find(' ');
        if (space != std::string_view::npos)
            status = std::atol(std::string(line.substr(space + 1, 3)).c_str());
    } else if (line.size() > 9 && strncasecmp(line.data(), "location:", 9) == 0) {
        hasLocation = true;
    } else if (line == "\r\n" || line == "\n") {
        const bool followed = isRedirect(status) && hasLocation;
        // A 100 Continue, or a 302 with a Location, leaves complete unset; a 302 without a
        // Location ends the wait.
        if (status >= 200 && !followed)
            complete = true;
    }
}

} // namespace platform::inet
