#pragma once

// window.external of one frame's document: an object of a JavaScriptCore class whose property
// reads ask the program. A read of NAME asks the program to resolve and read the name: a value
// is given as it is, a method as a function whose call is a call to the program with the
// arguments, an unknown name as undefined. Page script waits while the program answers.

#include "../channel/ScriptValueCodec.h"

#include <cstdint>
#include <webkit2/webkit-web-extension.h>

namespace platform::gtk::extension {

class Extension;

// Defines `external` on the window of the frame's document, in the page's own world.
void defineExternal(Extension& extension, WebKitFrame* frame, std::uint64_t page);

} // namespace platform::gtk::extension
