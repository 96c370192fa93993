// What the other end of the page channel sends, read as the program reads it. The bytes are taken,
// untrusted, as the serialized body of each message the program or its extension receives, and
// the values are taken out as they are there: the texts, the script values of a call and of its
// answer, the top document's elements (named by the page's state). What comes out is checked:
// texts are whole, lists keep to the channel's bounds, and a value sent on again arrives the same.
// The body in its normal form must read the same as the body as it came.

#include "fuzz/Check.h"
// The platform's types come before GLib's (see ScriptValueCodec.h).
#include "platform/backend/gtk/web/channel/ScriptValueCodec.h"

#include "platform/backend/gtk/web/channel/Channel.h"
#include "platform/backend/gtk/web/engine/PageState.h"
#include "platform/base/Utf16.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace channel = platform::gtk::channel;
using channel::GVariantRef;
using platform::gtk::PageState;
using platform::webbrowser::ScriptValue;

bool identical(const ScriptValue& a, const ScriptValue& b) {
    return a.kind == b.kind && a.boolean == b.boolean &&
           std::bit_cast<std::uint64_t>(a.number) == std::bit_cast<std::uint64_t>(b.number) &&
           a.text == b.text;
}

bool identical(const std::optional<ScriptValue>& a, const std::optional<ScriptValue>& b) {
    return a.has_value() == b.has_value() && (!a || identical(*a, *b));
}

bool identical(const std::optional<std::vector<ScriptValue>>& a,
               const std::optional<std::vector<ScriptValue>>& b) {
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (a->size() != b->size())
        return false;
    for (std::size_t i = 0; i < a->size(); ++i)
        if (!identical((*a)[i], (*b)[i]))
            return false;
    return true;
}

// A text read from the channel: whole characters, no NUL, and the same when turned back.
void checkText(const std::u16string& text) {
    check(text.find(u'\0') == std::u16string::npos);
    const std::string utf8 = platform::utf16ToUtf8(text);
    check(g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr));
    check(platform::utf8ToUtf16(utf8) == text);
}

// A channel string as the program takes it.
std::u16string textOf(GVariant* message, gsize index) {
    GVariantRef child(g_variant_get_child_value(message, index));
    const char* bytes = g_variant_get_string(child.get(), nullptr);
    check(g_utf8_validate(bytes, -1, nullptr));
    std::u16string text = platform::utf8ToUtf16(bytes);
    checkText(text);
    check(platform::utf16ToUtf8(text) == bytes);
    return text;
}

std::optional<ScriptValue> readValue(GVariant* value) {
    std::optional<ScriptValue> read = channel::fromVariant(value);
    if (!read)
        return read;
    if (read->kind == ScriptValue::Kind::String)
        checkText(read->text);
    else
        check(read->text.empty());
    // Sent on (the answer to a read, a call's result), it arrives the same.
    GVariantRef again = channel::toVariant(*read);
    check(identical(channel::fromVariant(again.get()), read));
    return read;
}

std::optional<std::vector<ScriptValue>> readList(GVariant* list) {
    std::optional<std::vector<ScriptValue>> read = channel::fromVariantList(list);
    if (!read)
        return read;
    check(read->size() <= channel::kMaxArguments);
    std::size_t units = 0;
    for (const ScriptValue& value : *read) {
        if (value.kind == ScriptValue::Kind::String)
            checkText(value.text);
        units += value.text.size();
    }
    check(units * sizeof(char16_t) <= channel::kMaxTextBytes);
    GVariantRef again = channel::toVariantList(*read);
    check(identical(channel::fromVariantList(again.get()), read));
    return read;
}

// What each message gives, to compare a body with its normal form.
struct Reading {
    std::vector<std::u16string> texts;
    std::vector<std::uint64_t> numbers;
    std::optional<ScriptValue> value;
    std::optional<std::vector<ScriptValue>> list;
    std::vector<PageState::PageElement> elements;

    bool operator==(const Reading& other) const {
        if (elements.size() != other.elements.size())
            return false;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const PageState::PageElement& a = elements[i];
            const PageState::PageElement& b = other.elements[i];
            if (a.number != b.number || a.isLink != b.isLink || a.href != b.href)
                return false;
        }
        return texts == other.texts && numbers == other.numbers && identical(value, other.value) &&
               identical(list, other.list);
    }
};

// The top document's elements as PageChannel::elements takes them, then named for the control.
void readElements(GVariant* reply, Reading& reading) {
    GVariantIter* iter = nullptr;
    guint64 document = 0;
    g_variant_get(reply, "(ta(ubs))", &document, &iter);
    guint32 number = 0;
    gboolean isLink = FALSE;
    const char* href = nullptr;
    while (g_variant_iter_next(iter, "(ub&s)", &number, &isLink, &href)) {
        check(isLink == FALSE || isLink == TRUE);
        check(g_utf8_validate(href, -1, nullptr));
        reading.elements.push_back({number, isLink != FALSE, platform::utf8ToUtf16(href)});
    }
    g_variant_iter_free(iter);
    reading.numbers.push_back(document);

    PageState state;
    const std::vector<platform::webbrowser::ElementInfo> named =
        state.name(document, reading.elements);
    check(named.size() == std::min(reading.elements.size(), channel::kMaxElements));
    for (std::size_t i = 0; i < named.size(); ++i) {
        const PageState::PageElement& element = reading.elements[i];
        check(named[i].id > 0);
        check(named[i].isLink == element.isLink && named[i].href == element.href);
        check(state.nameOf(document, element.number) == named[i].id);
        check(state.placeOf(named[i].id) == (PageState::Place{document, element.number}));
    }
}

Reading read(const char* type, GVariant* message) {
    Reading reading;
    const std::string_view shape = type;
    if (shape == "(uv)") {
        reading.value = readValue(message);
    } else if (shape == "a(uv)") {
        reading.list = readList(message);
    } else if (shape == "(tts)" || shape == "(ttsa(uv))") {
        // Hello's page, ReadExternal, FrameCommitted and FrameLoaded; CallExternal.
        guint64 page = 0;
        guint64 frame = 0;
        g_variant_get_child(message, 0, "t", &page);
        g_variant_get_child(message, 1, "t", &frame);
        reading.numbers = {page, frame};
        reading.texts.push_back(textOf(message, 2));
        if (shape == "(ttsa(uv))") {
            GVariantRef list(g_variant_get_child_value(message, 3));
            reading.list = readList(list.get());
        }
    } else if (shape == "(u(uv))") {
        // The answer to a read of window.external, as the extension takes it.
        guint32 kind = 0;
        GVariant* boxed = nullptr;
        g_variant_get(message, "(u@(uv))", &kind, &boxed);
        GVariantRef value(boxed);
        reading.numbers.push_back(kind);
        reading.value = readValue(value.get());
    } else if (shape == "((uv))") {
        GVariantRef result(g_variant_get_child_value(message, 0));
        reading.value = readValue(result.get());
    } else if (shape == "(ta(ubs))") {
        readElements(message, reading);
    } else if (shape == "(ttub)") {
        guint64 page = 0;
        guint64 document = 0;
        guint32 element = 0;
        gboolean on = FALSE;
        g_variant_get(message, "(ttub)", &page, &document, &element, &on);
        check(on == FALSE || on == TRUE);
        reading.numbers = {page, document, element, static_cast<std::uint64_t>(on)};
    }
    return reading;
}

constexpr const char* kMessages[] = {"(tts)",     "(ttsa(uv))", "(u(uv))", "((uv))",
                                     "(ta(ubs))", "(ttub)",     "a(uv)",   "(uv)"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GBytes* bytes = g_bytes_new(data, size);
    for (const char* type : kMessages) {
        GVariantRef message(
            g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE(type), bytes, FALSE)));
        const Reading asSent = read(type, message.get());
        GVariantRef normal(g_variant_get_normal_form(message.get()));
        check(read(type, normal.get()) == asSent);
    }
    g_bytes_unref(bytes);
    return 0;
}
