#include "ScriptValueCodec.h"

#include "Channel.h"
#include "platform/base/Utf16.h"

#include <cstring>

namespace platform::gtk::channel {

namespace {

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

GVariant* floatingValue(const ScriptValue& value) {
    GVariant* parts[] = {g_variant_new_uint32(static_cast<guint32>(kindOf(value))),
                         g_variant_new_variant(payloadOf(value))};
    return g_variant_new_tuple(parts, 2);
}

} // namespace

GVariantRef toVariant(const ScriptValue& value) {
    return GVariantRef(g_variant_ref_sink(floatingValue(value)));
}

std::optional<ScriptValue> fromVariant(GVariant* value) {
    if (!value || !g_variant_is_of_type(value, G_VARIANT_TYPE("(uv)")))
        return std::nullopt;
    guint32 kind = 0;
    GVariant* boxed = nullptr;
    g_variant_get(value, "(u@v)", &kind, &boxed);
    GVariantRef box(boxed);
    GVariantRef payload(g_variant_get_variant(box.get()));
    auto isA = [&payload](const char* type) {
        return g_variant_is_of_type(payload.get(), G_VARIANT_TYPE(type));
    };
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

ScriptValue fromJs(JSCValue* value) {
    if (!value || jsc_value_is_undefined(value))
        return {};
    if (jsc_value_is_null(value))
        return ScriptValue::null();
    if (jsc_value_is_boolean(value))
        return ScriptValue::booleanValue(jsc_value_to_boolean(value));
    if (jsc_value_is_number(value))
        return ScriptValue::numberValue(jsc_value_to_double(value));
    if (jsc_value_is_string(value)) {
        g_autofree char* text = jsc_value_to_string(value);
        return ScriptValue::string(utf8ToUtf16(validUtf8(text, std::string::npos)));
    }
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
        return GObjectRef<JSCValue>(jsc_value_new_string(context, utf16ToUtf8(value.text).c_str()));
    case ScriptValue::Kind::Undefined:
        break;
    }
    return GObjectRef<JSCValue>(jsc_value_new_undefined(context));
}

std::string validUtf8(const char* text, std::size_t limit) {
    if (!text)
        return {};
    g_autofree char* valid = g_utf8_make_valid(text, -1);
    std::string out(valid);
    if (out.size() <= limit)
        return out;
    // Back to the start of the character the limit falls in.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
        --end;
    out.resize(end);
    return out;
}

} // namespace platform::gtk::channel
