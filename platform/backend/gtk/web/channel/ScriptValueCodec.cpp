/*
 * Converts script values between the program's ScriptValue, the channel's (uv) variant and
 * JavaScriptCore values. Outgoing values become a tuple of the kind's number and a variant
 * payload; incoming ones are checked for the exact payload type their kind needs, and any mismatch
 * gives nullopt rather than a guessed value. Argument lists are held to kMaxArguments and
 * kMaxTextBytes while they are decoded. Strings from JavaScript are read from their JSON form, and
 * validUtf8 repairs and trims C text to a byte limit.
 */
#include "ScriptValueCodec.h"

#include "Channel.h"
#include "platform/base/Utf16.h"

#include <cstring>

namespace platform::gtk::channel {

namespace {

// Returns a floating variant. Undefined and null both carry the byte 0, so only the kind number
// tells them apart.
GVariant* payloadOf(const ScriptValue& value) {
    switch (value.kind) {
    case ScriptValue::Kind::Boolean:
        return g_variant_new_boolean(value.boolean);
    case ScriptValue::Kind::Number:
        return g_variant_new_double(value.number);
    case ScriptValue::Kind::String: {
        const std::string text = utf16ToUtf8(value.text);
        // A channel string ends at its first NUL, as the program's texts do.
        return g_variant_new_string(text.c_str());
    }
    case ScriptValue::Kind::Undefined:
    case ScriptValue::Kind::Null:
        break;
    }
    return g_variant_new_byte(0); // D-Bus has no empty structure
}

ValueKind kindOf(const ScriptValue& value) {
    switch (value.kind) {
    case ScriptValue::Kind::Null:
        return ValueKind::Null;
    case ScriptValue::Kind::Boolean:
        return ValueKind::Boolean;
    case ScriptValue::Kind::Number:
        return ValueKind::Number;
    case ScriptValue::Kind::String:
        return ValueKind::String;
    case ScriptValue::Kind::Undefined:
        break;
    }
    return ValueKind::Undefined;
}

// The tuple takes over its floating children, and the result stays floating so that a builder can
// take it too (toVariantList) or toVariant can sink it.
GVariant* floatingValue(const ScriptValue& value) {
    GVariant* parts[] = {g_variant_new_uint32(static_cast<guint32>(kindOf(value))),
                         g_variant_new_variant(payloadOf(value))};
    return g_variant_new_tuple(parts, 2);
}

} // namespace

GVariantRef toVariant(const ScriptValue& value) {
    // Sinking turns the floating reference into a full one that the GVariantRef holds.
    return GVariantRef(g_variant_ref_sink(floatingValue(value)));
}

// A null pointer or any other type gives nullopt. A kind whose payload has the wrong type does
// too: kind 3 (number) with an "s" payload is refused, not converted.
std::optional<ScriptValue> fromVariant(GVariant* value) {
    if (!value || !g_variant_is_of_type(value, G_VARIANT_TYPE("(uv)")))
        return std::nullopt;
    guint32 kind = 0;
    GVariant* boxed = nullptr;
    // "@v" hands back the outer variant as a new reference, kept by box; g_variant_get_variant
    // then unwraps the payload inside it.
    g_variant_get(value, "(u@v)", &kind, &boxed);
    GVariantRef box(boxed);
    GVariantRef payload(g_variant_get_variant(box.get()));
    auto isA = [&payload](const char* type) {
        return g_variant_is_of_type(payload.get(), G_VARIANT_TYPE(type));
    };
    // A kind number outside 0 to 4 matches no case and falls through to nullopt below.
    switch (static_cast<ValueKind>(kind)) {
    case ValueKind::Undefined:
        return isA("y") ? std::optional(ScriptValue{}) : std::nullopt;
    case ValueKind::Null:
        return isA("y") ? std::optional(ScriptValue::null()) : std::nullopt;
    case ValueKind::Boolean:
        if (!isA("b"))
            return std::nullopt;
        return ScriptValue::booleanValue(g_variant_get_boolean(payload.get()));
    case ValueKind::Number:
        if (!isA("d"))
            return std::nullopt;
        return ScriptValue::numberValue(g_variant_get_double(payload.get()));
    case ValueKind::String:
        if (!isA("s"))
            return std::nullopt;
        return ScriptValue::string(utf8ToUtf16(g_variant_get_string(payload.get(), nullptr)));
    }
    return std::nullopt;
}

GVariantRef toVariantList(const std::vector<ScriptValue>& values) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(uv)"));
    for (const ScriptValue& value : values)
        g_variant_builder_add_value(&builder, floatingValue(value));
    return GVariantRef(g_variant_ref_sink(g_variant_builder_end(&builder)));
}

// The count is checked before any child is decoded. Text is counted as two bytes per UTF-16 unit,
// and the running total is checked after each value. Two strings of 1,500,000 units give 3,000,000
// and then 6,000,000 bytes, which passes 4,194,304, so the second value refuses the whole list.
// One undecodable value also refuses the list.
std::optional<std::vector<ScriptValue>> fromVariantList(GVariant* values) {
    if (!values || !g_variant_is_of_type(values, G_VARIANT_TYPE("a(uv)")))
        return std::nullopt;
    const gsize count = g_variant_n_children(values);
    if (count > kMaxArguments)
        return std::nullopt;
    std::vector<ScriptValue> out;
    std::size_t textBytes = 0;
    for (gsize i = 0; i < count; ++i) {
        GVariantRef child(g_variant_get_child_value(values, i));
        std::optional<ScriptValue> value = fromVariant(child.get());
        if (!value)
            return std::nullopt;
        textBytes += value->text.size() * sizeof(char16_t);
        if (textBytes > kMaxTextBytes)
            return std::nullopt;
        out.push_back(std::move(*value));
    }
    return out;
}

// A JavaScript string's UTF-16 code units, up to its first NUL. JavaScriptCore's own conversion
// to UTF-8 ends a string at its first unpaired surrogate, losing the rest; its JSON form keeps
// every unit (an unpaired surrogate as an escape), so the text is read from that. An unpaired
// surrogate becomes U+FFFD, as everywhere in the program.
std::u16string textOfJs(JSCValue* value) {
    // For a string, the JSON is a quoted literal. A null result or anything not starting with a
    // quote gives empty text.
    g_autofree char* json = jsc_value_to_json(value, 0);
    std::u16string text;
    if (!json || json[0] != '"')
        return text;
    auto hex = [](char c) -> int { return g_ascii_isxdigit(c) ? g_ascii_xdigit_value(c) : -1; };
    const char* at = json + 1;
    while (*at && *at != '"') {
        if (*at != '\\') {
            // An unescaped run is copied as UTF-8 in one piece, up to the next quote, backslash or
            // end.
            const char* run = at;
            while (*at && *at != '"' && *at != '\\')
                ++at;
            text += utf8ToUtf16(std::string_view(run, static_cast<std::size_t>(at - run)));
            continue;
        }
        const char escaped = at[1];
        // A backslash at the very end advances by only one, so the pointer never passes the
        // terminator. The NUL unit it adds is removed by the final cut.
        at += escaped ? 2 : 1;
        switch (escaped) {
        case 'b':
            text += u'\b';
            break;
        case 'f':
            text += u'\f';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        case 'u': {
            int unit = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = at[0] ? hex(at[0]) : -1;
                if (digit < 0)
                    return text.substr(0, text.find(u'\0')); // not JSON: what came so far
                unit = unit * 16 + digit;
                ++at;
            }
            text += static_cast<char16_t>(unit);
            break;
        }
        default:
            // Covers the escapes whose character stands for itself.
            text += static_cast<char16_t>(static_cast<unsigned char>(escaped)); // " \\ /
            break;
        }
    }
    return utf8ToUtf16(utf16ToUtf8(text.substr(0, text.find(u'\0'))));
}

// Objects, functions and any other type read as undefined, the same as a null pointer.
ScriptValue fromJs(JSCValue* value) {
    if (!value || jsc_value_is_undefined(value))
        return {};
    if (jsc_value_is_null(value))
        return ScriptValue::null();
    if (jsc_value_is_boolean(value))
        return ScriptValue::booleanValue(jsc_value_to_boolean(value));
    if (jsc_value_is_number(value))
        return ScriptValue::numberValue(jsc_value_to_double(value));
    if (jsc_value_is_string(value))
        return ScriptValue::string(textOfJs(value));
    return {};
}

GObjectRef<JSCValue> toJs(JSCContext* context, const ScriptValue& value) {
    switch (value.kind) {
    case ScriptValue::Kind::Null:
        return GObjectRef<JSCValue>(jsc_value_new_null(context));
    case ScriptValue::Kind::Boolean:
        return GObjectRef<JSCValue>(jsc_value_new_boolean(context, value.boolean));
    case ScriptValue::Kind::Number:
        return GObjectRef<JSCValue>(jsc_value_new_number(context, value.number));
    case ScriptValue::Kind::String:
        // c_str() ends the JavaScript string at the text's first NUL.
        return GObjectRef<JSCValue>(jsc_value_new_string(context, utf16ToUtf8(value.text).c_str()));
    case ScriptValue::Kind::Undefined:
        break;
    }
    return GObjectRef<JSCValue>(jsc_value_new_undefined(context));
}

// A null text gives an empty string. Invalid bytes are replaced by g_utf8_make_valid before the
// length is checked.
std::string validUtf8(const char* text, std::size_t limit) {
    if (!text)
        return {};
    g_autofree char* valid = g_utf8_make_valid(text, -1);
    std::string out(valid);
    if (out.size() <= limit)
        return out;
    // Back to the start of the character the limit falls in.
    std::size_t end = limit;
    // Continuation bytes match 10xxxxxx. For "abcdé" (6 bytes) with limit 5, out[5] is 0xA9, so
    // end steps back to 4 and the result is "abcd".
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
        --end;
    out.resize(end);
    return out;
}

} // namespace platform::gtk::channel
