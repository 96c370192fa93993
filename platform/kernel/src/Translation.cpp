#include "platform/kernel/Translation.h"

#include "platform/base/Utf16.h"
#include "platform/kernel/Module.h"

#include <filesystem>
#include <libintl.h>
#include <mutex>
#include <string>
#include <system_error>

namespace {

constexpr const char* kTextDomain = "tarnwick";

// The folder of the catalogs: beside the executable when it has one there (an installed
// program), else the build's.
std::string catalogFolder() {
    const std::string beside = platform::besideExecutable("locale");
    std::error_code error;
    return !beside.empty() && std::filesystem::is_directory(beside, error) ? beside
                                                                           : TARNWICK_LOCALE_DIR;
}

void bindCatalogs() {
    static std::once_flag bound;
    std::call_once(bound, [] {
        bindtextdomain(kTextDomain, catalogFolder().c_str());
        bind_textdomain_codeset(kTextDomain, "UTF-8");
    });
}

} // namespace

namespace platform {

std::u16string translate(const char* english) {
    bindCatalogs();
    return utf8ToUtf16(dgettext(kTextDomain, english));
}

std::u16string translate(const char* english, std::u16string_view name, std::u16string_view value) {
    std::u16string text = translate(english);
    const std::u16string placeholder = u"{" + std::u16string(name) + u"}";
    for (std::size_t at = text.find(placeholder); at != std::u16string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace platform
