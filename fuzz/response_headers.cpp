// The header lines of a transfer's responses, one line at a time as the transfer receives them
// (the input split after each '\n', the line ends kept).

#include "ResponseHeaders.h"
#include "fuzz/Check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    platform::inet::ResponseHeaders headers;
    std::size_t start = 0;
    while (start < input.size()) {
        const auto newline = input.find('\n', start);
        const auto end = newline == std::string_view::npos ? input.size() : newline + 1;
        const auto line = input.substr(start, end - start);
        start = end;

        const auto before = headers;
        headers.takeLine(line);
        // Once the final response's headers are in, nothing undoes it.
        check(!before.complete || headers.complete);
        if (line.starts_with("HTTP/")) {
            // The code is at most three characters.
            check(!headers.hasLocation && headers.status >= -99 && headers.status <= 999);
        } else {
            check(headers.status == before.status);
            check(headers.hasLocation || !before.hasLocation);
        }
        // Only the empty line that ends a response completes it, and only at status 200 or more.
        if (headers.complete && !before.complete)
            check((line == "\r\n" || line == "\n") && headers.status >= 200);
    }
    return 0;
}
