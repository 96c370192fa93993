#include "launch/LoginPayload.h"

#include "launch/Ansi.h"

#include <array>
#include <exception>
#include <json/reader.h>
#include <json/value.h>

namespace {

// The members of the login payload, in the order they are read.
constexpr std::array<const char*, 5> kMembers = {"uid", "token", "server_id", "other", "sign"};

// The five member values, when the payload is a JSON object that has all of them as strings.
// Anything else is no login result, like a payload that does not parse.
std::optional<std::array<std::u16string, 5>> ReadLoginMembers(const std::string& document) {
    Json::Value root;
    Json::Reader reader;
    try {
        if (!reader.parse(document, root))
            return std::nullopt;
    } catch (const std::exception&) {
        // The reader gives up on a document nested deeper than it allows by throwing.
        return std::nullopt;
    }
    if (!root.isObject())
        return std::nullopt;
    const Json::Value& object = root;
    std::array<std::u16string, 5> values;
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        const Json::Value& member = object[kMembers[i]];
        if (!member.isString())
            return std::nullopt;
        values[i] = FromThreadAnsi(std::string(member.asCString()));
    }
    return values;
}

} // namespace

std::optional<LoginPayload> ReadLoginPayload(const std::string& document) {
    const auto members = ReadLoginMembers(document);
    if (!members)
        return std::nullopt;
    const auto& [uid, token, serverId, other, sign] = *members;
    LoginPayload payload;
    payload.authKey = token + u"&" + serverId + u"&" + other + u"&" + sign;
    payload.launchArgs = u" ,id^" + uid + u",auth_key^" + payload.authKey + u",pid^" + u"orvane";
    return payload;
}
