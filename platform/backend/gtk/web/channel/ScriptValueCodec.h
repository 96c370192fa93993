#pragma once

// The one conversion between the values page script and the program exchange: JavaScript values
// (in the extension), the channel's typed values ((uv), see Channel.h) and the control's
// ScriptValue, which the control turns into VARIANTs. JavaScript objects, arrays, functions and
// symbols cross as undefined; texts cross in UTF-8 on the channel and UTF-16 in the program.

// The platform's types first: GLib's TRUE and FALSE are macros that would hide its constants.
#include "platform/webbrowser/Engine.h"

#include "platform/gdi/Handles.h"

#include <glib.h>
#include <jsc/jsc.h>
#include <optional>
#include <vector>

namespace platform::gtk::channel {

using webbrowser::ScriptValue;
using GVariantRef = CHandle<GVariant, &g_variant_unref>;

// A value as (uv), a new reference that is not floating.
GVariantRef toVariant(const ScriptValue& value);
// The value of a (uv); nothing when its kind is unknown or its variant is not of the kind's type.
std::optional<ScriptValue> fromVariant(GVariant* value);

// Arguments as a(uv), in order.
GVariantRef toVariantList(const std::vector<ScriptValue>& values);
// The arguments of an a(uv); nothing when one of them is malformed, or when there are more than
// kMaxArguments or their texts pass kMaxTextBytes (Channel.h).
std::optional<std::vector<ScriptValue>> fromVariantList(GVariant* values);

// JavaScript values. A text is taken up to its first NUL character, as the program reads texts.
ScriptValue fromJs(JSCValue* value);
std::u16string textOfJs(JSCValue* string);
GObjectRef<JSCValue> toJs(JSCContext* context, const ScriptValue& value);

// A text's UTF-8 bytes, valid whatever came in (malformed sequences become U+FFFD), cut at
// `limit` bytes on a character boundary.
std::string validUtf8(const char* text, std::size_t limit);

} // namespace platform::gtk::channel
