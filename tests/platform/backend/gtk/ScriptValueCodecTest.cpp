// The platform's types come before GLib's (see ScriptValueCodec.h).
#include "channel/ScriptValueCodec.h"

#include "channel/Channel.h"
#include "platform/base/Utf16.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform::webbrowser {

// Failures name the value, not its bytes.
void PrintTo(const ScriptValue& value, std::ostream* out) {
    // Each kind prints its own payload; a number notes its sign bit so -0 and 0 differ in the
    // output, and a text is shown as UTF-8 with its length in UTF-16 units.
    switch (value.kind) {
    case ScriptValue::Kind::Undefined:
        *out << "undefined";
        return;
    case ScriptValue::Kind::Null:
        *out << "null";
        return;
    case ScriptValue::Kind::Boolean:
        *out << (value.boolean ? "true" : "false");
        return;
    case ScriptValue::Kind::Number:
        *out << "number " << value.number << (std::signbit(value.number) ? " (sign set)" : "");
        return;
    case ScriptValue::Kind::String:
        *out << "string \"" << platform::utf16ToUtf8(value.text) << "\" (" << value.text.size()
             << " units)";
        return;
    }
}

} // namespace platform::webbrowser

namespace {

using namespace std::string_view_literals;
using platform::GObjectRef;
using platform::gtk::channel::fromJs;
using platform::gtk::channel::fromVariant;
using platform::gtk::channel::fromVariantList;
using platform::gtk::channel::GVariantRef;
using platform::gtk::channel::kMaxArguments;
using platform::gtk::channel::kMaxTextBytes;
using platform::gtk::channel::toJs;
using platform::gtk::channel::toVariant;
using platform::gtk::channel::toVariantList;
using platform::gtk::channel::validUtf8;
using platform::webbrowser::ScriptValue;

// The same text gtest prints for a ScriptValue, through PrintTo above.
std::string describe(const ScriptValue& value) {
    return testing::PrintToString(value);
}

// The same value to the bit: a number's sign and NaN count, which ScriptValue's == ignores.
testing::AssertionResult identical(const ScriptValue& actual, const ScriptValue& expected) {
    // Every field is compared whatever the kind, so values must leave unused fields at their
    // defaults to match; numbers are compared by bit pattern through bit_cast, so a NaN equals one
    // with the same bits and 0.0 differs from -0.0.
    const bool same = actual.kind == expected.kind && actual.boolean == expected.boolean &&
                      std::bit_cast<std::uint64_t>(actual.number) ==
                          std::bit_cast<std::uint64_t>(expected.number) &&
                      actual.text == expected.text;
    if (same)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got " << describe(actual) << ", expected " << describe(expected);
}

// Parses GVariant text format with no type given, so the type comes from the text, as (uint32 4,
// <'x'>) is a (uv). A parse error is recorded as a failure and an empty reference returned, which
// the decoders then receive as null.
GVariantRef parsed(const char* text) {
    GError* error = nullptr;
    GVariant* value = g_variant_parse(nullptr, text, nullptr, nullptr, &error);
    if (!value) {
        ADD_FAILURE() << text << ": " << error->message;
        g_error_free(error);
    }
    return GVariantRef(value);
}

// A value as it leaves and as it arrives, across the channel or through JavaScript.
struct Crossing {
    const char* label;
    ScriptValue sent;
    ScriptValue received;
};

ScriptValue number(double n) {
    return ScriptValue::numberValue(n);
}

// Takes a view so cases can pass literals with an embedded NUL.
ScriptValue text(std::u16string_view s) {
    return ScriptValue::string(std::u16string(s));
}

// Built once as a function-local static and shared by the channel and JavaScript tests, which
// index it in the same order. received differs from sent only where a text holds a NUL or an
// unpaired surrogate.
const std::vector<Crossing>& crossings() {
    // The sv suffix keeps the NUL inside the literal's length: u"ab\0cd"sv is five units, where
    // the plain literal taken as a view would stop at the NUL.
    static const std::vector<Crossing> cases = {
        {"undefined", {}, {}},
        {"null", ScriptValue::null(), ScriptValue::null()},
        {"true", ScriptValue::booleanValue(true), ScriptValue::booleanValue(true)},
        {"false", ScriptValue::booleanValue(false), ScriptValue::booleanValue(false)},
        {"zero", number(0), number(0)},
        {"negative zero keeps its sign", number(-0.0), number(-0.0)},
        {"fraction", number(-1234.5625), number(-1234.5625)},
        {"largest", number(std::numeric_limits<double>::max()),
         number(std::numeric_limits<double>::max())},
        {"smallest subnormal", number(std::numeric_limits<double>::denorm_min()),
         number(std::numeric_limits<double>::denorm_min())},
        {"infinity", number(INFINITY), number(INFINITY)},
        {"minus infinity", number(-INFINITY), number(-INFINITY)},
        {"NaN", number(std::numeric_limits<double>::quiet_NaN()),
         number(std::numeric_limits<double>::quiet_NaN())},
        {"empty text", text(u""), text(u"")},
        {"ASCII", text(u"user@example.org"), text(u"user@example.org")},
        {"Latin accents", text(u"Grüße, café"), text(u"Grüße, café")},
        {"CJK", text(u"日本語のテキスト"), text(u"日本語のテキスト")},
        {"beyond the BMP", text(u"a\U0001F600z"), text(u"a\U0001F600z")},
        {"a text ends at its first NUL", text(u"ab\0cd"sv), text(u"ab")},
        {"a text that starts with NUL is empty", text(u"\0x"sv), text(u"")},
        {"an unpaired surrogate becomes U+FFFD", text(u"a\xD800z"), text(u"a\uFFFDz")},
    };
    return cases;
}

TEST(ScriptValueCodec, EveryKindCrossesTheChannel) {
    std::vector<ScriptValue> sent;
    for (const Crossing& c : crossings()) {
        // toVariant encodes one value as (uv): a kind number with the payload in a variant.
        GVariantRef encoded = toVariant(c.sent);
        ASSERT_TRUE(encoded) << c.label;
        EXPECT_TRUE(g_variant_is_of_type(encoded.get(), G_VARIANT_TYPE("(uv)"))) << c.label;
        // The result must not be floating, so GVariantRef holds a full reference to it.
        EXPECT_FALSE(g_variant_is_floating(encoded.get())) << c.label;
        const std::optional<ScriptValue> decoded = fromVariant(encoded.get());
        ASSERT_TRUE(decoded) << c.label;
        // identical rather than ==, so the sign of -0 and the bits of NaN are checked too.
        EXPECT_TRUE(identical(*decoded, c.received)) << c.label;
        sent.push_back(c.sent);
    }

    // All of them at once, as a call's arguments, in order.
    GVariantRef list = toVariantList(sent);
    EXPECT_TRUE(g_variant_is_of_type(list.get(), G_VARIANT_TYPE("a(uv)")));
    EXPECT_FALSE(g_variant_is_floating(list.get()));
    const std::optional<std::vector<ScriptValue>> arguments = fromVariantList(list.get());
    ASSERT_TRUE(arguments);
    ASSERT_EQ(arguments->size(), crossings().size());
    for (std::size_t i = 0; i < arguments->size(); ++i)
        EXPECT_TRUE(identical((*arguments)[i], crossings()[i].received)) << crossings()[i].label;
}

TEST(ScriptValueCodec, ReadsWhatThePeerSendsAndRefusesMalformedValues) {
    struct Case {
        const char* message;
        std::optional<ScriptValue> expected;
    };
    // As the accepted cases show, kinds 0 to 4 are undefined, null, boolean, number and string;
    // undefined and null carry a byte, boolean a bool, number a double and string a string. Any
    // other payload type, even a nested variant or another integer width, refuses the value.
    const Case cases[] = {
        // The kind numbers and payload types of the channel, built by hand.
        {"(uint32 0, <byte 0>)", ScriptValue{}},
        {"(uint32 1, <byte 0>)", ScriptValue::null()},
        {"(uint32 2, <true>)", ScriptValue::booleanValue(true)},
        {"(uint32 3, <-2.5>)", number(-2.5)},
        {"(uint32 4, <'日本 text'>)", text(u"日本 text")},
        // Unknown kinds.
        {"(uint32 5, <byte 0>)", std::nullopt},
        {"(uint32 4294967295, <'x'>)", std::nullopt},
        // A kind with another kind's payload, or a payload no kind has.
        {"(uint32 4, <true>)", std::nullopt},
        {"(uint32 3, <'1.5'>)", std::nullopt},
        {"(uint32 3, <int32 1>)", std::nullopt},
        {"(uint32 2, <uint32 1>)", std::nullopt},
        {"(uint32 2, <byte 1>)", std::nullopt},
        {"(uint32 1, <'null'>)", std::nullopt},
        {"(uint32 0, <()>)", std::nullopt},
        {"(uint32 4, <<'x'>>)", std::nullopt},
        // Not a (uv) at all.
        {"(int32 4, <'x'>)", std::nullopt},
        {"(uint32 4, 'x')", std::nullopt},
        {"(uint32 4, <'x'>, uint32 0)", std::nullopt},
        {"<(uint32 4, <'x'>)>", std::nullopt},
        {"[(uint32 4, <'x'>)]", std::nullopt},
        {"uint32 4", std::nullopt},
    };
    for (const Case& c : cases) {
        GVariantRef message = parsed(c.message);
        const std::optional<ScriptValue> decoded = fromVariant(message.get());
        // ASSERT so that *c.expected is read only when a value is expected.
        ASSERT_EQ(decoded.has_value(), c.expected.has_value()) << c.message;
        if (decoded) {
            EXPECT_TRUE(identical(*decoded, *c.expected)) << c.message;
        }
    }
    // A null variant decodes to nothing.
    EXPECT_FALSE(fromVariant(nullptr));
}

TEST(ScriptValueCodec, ArgumentListsWithinTheBoundsAreTakenAndOthersRefused) {
    // The texts' bound counts UTF-16 bytes, as the extension counts them before it sends.
    constexpr std::size_t kUnits = kMaxTextBytes / sizeof(char16_t);
    const auto units = [](std::size_t count, char16_t unit = u'x') {
        return ScriptValue::string(std::u16string(count, unit));
    };
    struct Case {
        const char* label;
        std::vector<ScriptValue> arguments;
        bool taken;
    };
    // '語' takes three bytes in UTF-8 but two in UTF-16, so kUnits of them are at the bound only as
    // UTF-16 counts. The joined cases add the texts' lengths: two halves fill the bound and the
    // number between them adds nothing, while a further one-unit text goes past it.
    const Case cases[] = {
        {"no arguments", {}, true},
        {"as many as allowed", std::vector<ScriptValue>(kMaxArguments, number(1)), true},
        {"one too many", std::vector<ScriptValue>(kMaxArguments + 1, number(1)), false},
        {"one text at the bound", {units(kUnits)}, true},
        {"one text past the bound", {units(kUnits + 1)}, false},
        {"CJK at the bound (half again as many UTF-8 bytes)", {units(kUnits, u'語')}, true},
        {"texts together at the bound", {units(kUnits / 2), number(7), units(kUnits / 2)}, true},
        {"texts together past the bound",
         {units(kUnits / 2), units(kUnits / 2), text(u"x")},
         false},
    };
    for (const Case& c : cases) {
        // The bounds are checked on reading: each list goes through toVariantList and then
        // fromVariantList.
        GVariantRef list = toVariantList(c.arguments);
        const std::optional<std::vector<ScriptValue>> taken = fromVariantList(list.get());
        ASSERT_EQ(taken.has_value(), c.taken) << c.label;
        if (taken) {
            // == is enough here, since no case holds NaN or -0.
            EXPECT_TRUE(*taken == c.arguments) << c.label;
        }
    }
}

TEST(ScriptValueCodec, ArgumentListsWithAMalformedMemberAreRefused) {
    struct Case {
        const char* list;
        bool taken;
    };
    // An empty array needs its type written as @a(uv), since [] alone gives nothing to infer it
    // from. One malformed member refuses the whole list wherever it stands.
    const Case cases[] = {
        {"@a(uv) []", true},
        {"[(uint32 0, <byte 0>), (uint32 2, <false>), (uint32 3, <1.0>)]", true},
        // One malformed member, first, in the middle or last.
        {"[(uint32 4, <true>), (uint32 2, <false>), (uint32 3, <1.0>)]", false},
        {"[(uint32 0, <byte 0>), (uint32 9, <byte 0>), (uint32 3, <1.0>)]", false},
        {"[(uint32 0, <byte 0>), (uint32 2, <false>), (uint32 3, <'1'>)]", false},
        // Other shapes.
        {"[<(uint32 0, <byte 0>)>]", false},
        {"[(uint32 4, 'x')]", false},
        {"(uint32 0, <byte 0>)", false},
    };
    for (const Case& c : cases) {
        GVariantRef list = parsed(c.list);
        EXPECT_EQ(fromVariantList(list.get()).has_value(), c.taken) << c.list;
    }
    // A null list is refused as well.
    EXPECT_FALSE(fromVariantList(nullptr));
}

// A JavaScript context of its own; it needs no display.
class ScriptValueJs : public testing::Test {
protected:
    // Length -1 tells jsc_context_evaluate that the script is NUL-terminated; an exception left
    // pending afterwards marks the script as failed.
    GObjectRef<JSCValue> evaluate(const char* script) {
        GObjectRef<JSCValue> value(jsc_context_evaluate(m_context.get(), script, -1));
        EXPECT_EQ(jsc_context_get_exception(m_context.get()), nullptr) << script;
        return value;
    }
    JSCContext* context() const { return m_context.get(); }

private:
    // A fresh context for each test, made when the fixture is constructed.
    GObjectRef<JSCContext> m_context{jsc_context_new()};
};

TEST_F(ScriptValueJs, ScriptValuesOfEachKindAreRead) {
    struct Case {
        const char* script;
        ScriptValue expected;
    };
    const Case cases[] = {
        {"undefined", {}},
        {"null", ScriptValue::null()},
        {"1 < 2", ScriptValue::booleanValue(true)},
        {"false", ScriptValue::booleanValue(false)},
        {"42.25", number(42.25)},
        {"-0", number(-0.0)},
        {"-1 / 0", number(-INFINITY)},
        {"'Grüße 日本 \\u{1F600}'", text(u"Grüße 日本 \U0001F600")},
        {"''", text(u"")},
        {"'ab\\u0000cd'", text(u"ab")},
        // What has no place on the channel is undefined.
        {"({answer: 42})", {}},
        {"[1, 2]", {}},
        {"(function () { return 1; })", {}},
        {"Symbol('s')", {}},
        {"10n", {}},
        {"new String('boxed')", {}},
    };
    for (const Case& c : cases) {
        GObjectRef<JSCValue> value = evaluate(c.script);
        EXPECT_TRUE(identical(fromJs(value.get()), c.expected)) << c.script;
    }
    // NaN is checked by kind and isnan, not by identical, since the engine's NaN bits need not
    // match quiet_NaN's.
    GObjectRef<JSCValue> nan = evaluate("0 / 0");
    const ScriptValue read = fromJs(nan.get());
    EXPECT_EQ(read.kind, ScriptValue::Kind::Number);
    EXPECT_TRUE(std::isnan(read.number));
    // A null JSCValue reads as undefined.
    EXPECT_TRUE(identical(fromJs(nullptr), {}));
}

// Script texts are read whole: an unpaired surrogate becomes U+FFFD and the rest of the text is
// kept (the engine's own UTF-8 conversion would end the text there), escapes are read as the
// characters they stand for, and a text ends at its first NUL.
TEST_F(ScriptValueJs, ScriptTextsAreReadWholeWithUnpairedSurrogatesReplaced) {
    const struct {
        const char* script;
        std::u16string expected;
    } cases[] = {
        {"'ab\\uD800cd'", u"ab\uFFFDcd"},
        {"'ab\\uDC00'", u"ab\uFFFD"},
        {"'ab\\uDE00\\uD83D'", u"ab\uFFFD\uFFFD"},
        {"'\\uD83D\\uDE00 pair'", u"\U0001F600 pair"},
        {"'q\\\"b\\\\s/\\n\\t\\u0001\\u00e9\\u6e38'", u"q\"b\\s/\n\t\u0001\u00e9\u6e38"},
        {"'ab\\u0000cd'", u"ab"},
    };
    for (const auto& c : cases) {
        GObjectRef<JSCValue> value = evaluate(c.script);
        const ScriptValue read = fromJs(value.get());
        // ASSERT so the text is compared only when the value was read as a string.
        ASSERT_EQ(read.kind, ScriptValue::Kind::String) << c.script;
        EXPECT_EQ(read.text, c.expected) << c.script;
    }
}

TEST_F(ScriptValueJs, EveryKindCrossesIntoScriptAndBack) {
    for (const Crossing& c : crossings()) {
        // toJs makes the value in the fixture's context; fromJs must give back received, with NULs
        // and surrogates already settled.
        GObjectRef<JSCValue> value = toJs(context(), c.sent);
        ASSERT_TRUE(value) << c.label;
        EXPECT_TRUE(identical(fromJs(value.get()), c.received)) << c.label;
    }
    // What script sees of them.
    GObjectRef<JSCValue> global(jsc_context_get_global_object(context()));
    GObjectRef<JSCValue> cjk = toJs(context(), text(u"日本"));
    GObjectRef<JSCValue> negativeZero = toJs(context(), number(-0.0));
    GObjectRef<JSCValue> none = toJs(context(), {});
    jsc_value_object_set_property(global.get(), "cjk", cjk.get());
    jsc_value_object_set_property(global.get(), "negativeZero", negativeZero.get());
    jsc_value_object_set_property(global.get(), "none", none.get());
    // cjk.length counts UTF-16 units, two for two CJK characters; Object.is tells -0 from 0, which
    // === does not; none must be undefined, not null.
    GObjectRef<JSCValue> seen = evaluate("cjk === '\\u65E5\\u672C' && cjk.length === 2 && "
                                         "Object.is(negativeZero, -0) && none === undefined");
    EXPECT_TRUE(jsc_value_to_boolean(seen.get()));
}

TEST(ValidUtf8, MalformedBytesBecomeTheReplacementCharacterAndCutsKeepWholeCharacters) {
    // npos as the limit means no bound.
    constexpr std::size_t all = std::string::npos;
    struct Case {
        const char* input;
        std::size_t limit;
        std::string expected;
    };
    // The limit counts UTF-8 bytes of the output. 日本 is six bytes, three each, so limits 5 and 3
    // keep only 日 and 2 keeps nothing; a followed by the emoji is 1 + 4 bytes, so 4 keeps only a.
    // U+FFFD takes three bytes, so after a it needs a limit of 4.
    const Case cases[] = {
        {"plain", all, "plain"},
        {"Grüße 日本", all, "Grüße 日本"},
        {"a\xFF!", all, "a\uFFFD!"},
        {"\xED\xA0\x80", all, "\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
        {"\xC0\xAF", all, "\uFFFD\uFFFD"},           // an overlong encoding
        {"x\xE6\x97", all, "x\uFFFD\uFFFD"},         // cut off at the end
        {"日本", 6, "日本"},
        {"日本", 5, "日"},
        {"日本", 3, "日"},
        {"日本", 2, ""},
        {"a\U0001F600", 4, "a"},
        {"a\U0001F600", 5, "a\U0001F600"},
        {"abc", 0, ""},
        // The bound is on the repaired text: the replacement is not split either.
        {"a\xFF", 2, "a"},
        {"a\xFF", 4, "a\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validUtf8(c.input, c.limit), c.expected) << c.input << " at " << c.limit;
    // A null input gives an empty text.
    EXPECT_EQ(validUtf8(nullptr, all), "");
}

TEST(ValidUtf8, EveryLimitGivesTheLongestWholePrefix) {
    // Characters of several byte lengths and a malformed byte, so the limits fall inside each kind
    // of character.
    const char* mixed = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xFF"
                        "b";
    // whole is the repaired text with no bound, and must itself be valid UTF-8.
    const std::string whole = validUtf8(mixed, std::string::npos);
    ASSERT_TRUE(g_utf8_validate(whole.data(), static_cast<gssize>(whole.size()), nullptr));
    // Limits run one past whole's size, so the last one must give the whole text back.
    for (std::size_t limit = 0; limit <= whole.size() + 1; ++limit) {
        const std::string cut = validUtf8(mixed, limit);
        ASSERT_LE(cut.size(), limit);
        // Each cut must be a prefix of the whole repaired text.
        ASSERT_EQ(whole.compare(0, cut.size(), cut), 0) << limit;
        // The cut ends on a character boundary, and the next whole character would not fit.
        ASSERT_TRUE(g_utf8_validate(cut.data(), static_cast<gssize>(cut.size()), nullptr)) << limit;
        if (cut.size() < whole.size()) {
            // g_utf8_next_char steps over the whole character after the cut; its end must lie past
            // the limit, or a longer prefix would have fit.
            const char* next = g_utf8_next_char(whole.data() + cut.size());
            EXPECT_GT(static_cast<std::size_t>(next - whole.data()), limit) << limit;
        }
    }
}

} // namespace
