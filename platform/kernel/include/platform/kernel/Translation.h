#pragma once

// The program's own texts in the user's language. A text is written in English in the code and
// marked by this call; its translation comes from the message catalog of the language the
// locale chooses (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as on any desktop), text domain
// "tarnwick". The catalogs are looked for in "locale" beside the executable, then where the
// build put them. Without a catalog for the language the English text is the answer.

#include <string>
#include <string_view>

namespace platform {

std::u16string translate(const char* english);

// The translated text with each "{name}" replaced by the value.
std::u16string translate(const char* english, std::u16string_view name, std::u16string_view value);

} // namespace platform
