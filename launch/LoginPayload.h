#pragma once

#include <optional>
#include <string>

// What a login result hands to the launcher: the authentication key (token&server_id&other&sign)
// and the launch arguments built around it (" ,id^uid,auth_key^key,pid^orvane").
struct LoginPayload {
    std::u16string authKey;
    std::u16string launchArgs;
};

// Reads a login result, in the thread's code page, as the AppLogin call hands it over. It is a
// login only when the text parses as a JSON object (comments allowed) whose members uid, token,
// server_id, other and sign are all strings; other members are ignored. Each value is taken up to
// its first NUL and converted from the thread's code page.
std::optional<LoginPayload> ReadLoginPayload(const std::string& document);
