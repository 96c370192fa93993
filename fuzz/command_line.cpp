// A command line split into program and arguments. Each argument is then quoted back by the same
// rules (backslashes doubled before a quote, quotes escaped) and the line split again: it must
// give the same arguments, which is what the launcher's start relies on.

#include "fuzz/Check.h"
#include "platform/kernel/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string quoted(const std::string& argument) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            out.append(2 * backslashes + 1, '\\');
        else
            out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    return out + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const platform::CommandLine split = platform::splitCommandLine(line);

    // A quoted program is taken up to the next quote.
    const auto first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '"')
        check(split.program.find('"') == std::string::npos);

    std::string rebuilt = "p";
    for (const auto& argument : split.arguments)
        rebuilt += " " + quoted(argument);
    const platform::CommandLine again = platform::splitCommandLine(rebuilt);
    check(again.program == "p");
    check(again.arguments == split.arguments);
    return 0;
}
