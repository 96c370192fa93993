#pragma once

// The program's object in its own script world of a frame's document (world.js): the page
// cannot see it, so what it keeps (the elements' numbers, the click listeners, the load
// listener) is out of the page's reach.

#include "../channel/ScriptValueCodec.h"

#include <cstdint>
#include <string>
#include <vector>
#include <webkit2/webkit-web-extension.h>

namespace platform::gtk::extension {

class Extension;

class DocumentWorld {
public:
    struct Element {
        std::uint32_t number;
        bool isLink;
        std::string href;
    };

    DocumentWorld(Extension& extension, WebKitFrame* frame, std::uint64_t page);

    // The document's number (its object is made on first use).
    std::uint64_t document();
    // The document's elements in order; past the channel's bounds, skipped.
    std::vector<Element> elements();
    // A link's clicks reported to the program, or no more; false for an element the document
    // never named, or a document other than `document`.
    bool subscribe(std::uint64_t document, std::uint32_t element, bool on);
    // The document's load event reported to the program as the frame's, with its address.
    void watchLoad(std::uint64_t frame, const std::string& uri);

private:
    JSCValue* launcher();

    Extension& m_extension;
    std::uint64_t m_page;
    GObjectRef<JSCContext> m_context;
    GObjectRef<JSCValue> m_launcher;
};

} // namespace platform::gtk::extension
