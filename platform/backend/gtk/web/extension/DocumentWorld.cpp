/*
 * Gives the program one object per document inside the extension's own script world of a frame.
 * launcher() evaluates the embedded world.js, calls the function it yields with a new document
 * number and a native click reporter, and stores the result both in m_launcher and as the world's
 * global "launcher". A later DocumentWorld on the same frame therefore finds that object again
 * instead of numbering the document anew. document(), elements(), subscribe() and watchLoad() all
 * go through launcher(), and any JavaScript exception is cleared and treated as failure. Click and
 * load reports reach the program through Extension::tell, carrying numbers held in heap targets
 * owned by the JavaScript functions.
 */
#include "DocumentWorld.h"

#include "../channel/Channel.h"
#include "../channel/Guarded.h"
#include "Extension.h"
#include "tools/common/EmbeddedFiles.h"

TARNWICK_DECLARE_EMBEDDED_FILES(web_extension)

namespace platform::gtk::extension {

namespace {

using JsValue = GObjectRef<JSCValue>;

// What the world's two reporting functions know: the page, and the document or frame.
struct ClickTarget {
    Extension* extension;
    std::uint64_t page;
    std::uint64_t document;
};
struct LoadTarget {
    Extension* extension;
    std::uint64_t page;
    std::uint64_t frame;
    std::string uri;
};

// Script calls this with the element's number; data is the ClickTarget that the function owns,
// freed by deleteTarget when the function is collected.
void clicked(guint element, gpointer data) {
    channel::guarded([&] {
        const auto* target = static_cast<const ClickTarget*>(data);
        // Sent before the click goes on: a click that leaves the page still reaches the program.
        target->extension->tell("LinkClicked",
                                g_variant_new("(ttu)", static_cast<guint64>(target->page),
                                              static_cast<guint64>(target->document), element),
                                Extension::Flush::Yes);
    });
}

// Takes no arguments: page, frame and the address captured when the reporter was made all come
// from LoadTarget; unlike a click, this report is not flushed.
void loaded(gpointer data) {
    channel::guarded([&] {
        const auto* target = static_cast<const LoadTarget*>(data);
        target->extension->tell(
            "FrameLoaded", g_variant_new("(tts)", static_cast<guint64>(target->page),
                                         static_cast<guint64>(target->frame), target->uri.c_str()));
    });
}

// Destroy notify for the targets handed to jsc_value_new_function; T must be the type that was
// allocated with new.
template <typename T> void deleteTarget(gpointer data) {
    delete static_cast<T*>(data);
}

// A JavaScript exception in the world is the walk's failure, never the page's business.
bool failed(JSCContext* context) {
    // Clearing the exception keeps the next check on this context from failing on an old one.
    if (!jsc_context_get_exception(context))
        return false;
    jsc_context_clear_exception(context);
    return true;
}

} // namespace

// The context belongs to the extension's world, not the page's default world, so page scripts
// never see "launcher".
DocumentWorld::DocumentWorld(Extension& extension, WebKitFrame* frame, std::uint64_t page)
    : m_extension(extension), m_page(page),
      m_context(webkit_frame_get_js_context_for_script_world(frame, extension.ownWorld())) {}

// The document's object in the world: made by world.js on first use, with a new document number.
JSCValue* DocumentWorld::launcher() {
    if (m_launcher)
        return m_launcher.get();
    JSCContext* context = m_context.get();
    // Extension::answer builds a DocumentWorld for every call, so without this reuse each call
    // would make a new object and take a new document number.
    JsValue existing(jsc_context_get_value(context, "launcher"));
    if (existing && jsc_value_is_object(existing.get())) {
        m_launcher = std::move(existing);
        return m_launcher.get();
    }
    const EmbeddedFile* script = web_extension::findEmbeddedFile("world.js");
    if (!script)
        return nullptr;
    JsValue maker(jsc_context_evaluate(context, script->bytes.data(),
                                       static_cast<gssize>(script->bytes.size())));
    if (failed(context) || !maker || !jsc_value_is_function(maker.get()))
        return nullptr;
    // A number is taken only after world.js yields a function, so a missing or broken script uses
    // none; numbers start at 1 because the counter is pre-incremented from 0.
    const std::uint64_t document = m_extension.nextDocument();
    JsValue click(jsc_value_new_function(context, "clicked", G_CALLBACK(&clicked),
                                         new ClickTarget{&m_extension, m_page, document},
                                         &deleteTarget<ClickTarget>, G_TYPE_NONE, 1, G_TYPE_UINT));
    // Calls maker(document, click); the number travels as a double, exact up to 2^53.
    JsValue made(jsc_value_function_call(maker.get(), G_TYPE_DOUBLE, static_cast<double>(document),
                                         JSC_TYPE_VALUE, click.get(), G_TYPE_NONE));
    if (failed(context) || !made || !jsc_value_is_object(made.get()))
        return nullptr;
    jsc_context_set_value(context, "launcher", made.get());
    m_launcher = std::move(made);
    return m_launcher.get();
}

std::uint64_t DocumentWorld::document() {
    JSCValue* object = launcher();
    if (!object)
        return 0;
    JsValue number(jsc_value_object_get_property(object, "document"));
    // A missing or non-number property gives 0, which nextDocument never hands out.
    return number && jsc_value_is_number(number.get())
               ? static_cast<std::uint64_t>(jsc_value_to_double(number.get()))
               : 0;
}

std::vector<DocumentWorld::Element> DocumentWorld::elements() {
    std::vector<Element> out;
    JSCValue* object = launcher();
    if (!object)
        return out;
    // The cap is passed to the script, and the loop below enforces it again on whatever comes
    // back.
    JsValue list(jsc_value_object_invoke_method(
        object, "elements", G_TYPE_UINT, static_cast<guint>(channel::kMaxElements), G_TYPE_NONE));
    if (failed(m_context.get()) || !list || !jsc_value_is_array(list.get()))
        return out;
    JsValue length(jsc_value_object_get_property(list.get(), "length"));
    // A missing length counts as zero entries.
    const guint count = length ? static_cast<guint>(jsc_value_to_int32(length.get())) : 0;
    for (guint i = 0; i < count && out.size() < channel::kMaxElements; ++i) {
        JsValue entry(jsc_value_object_get_property_at_index(list.get(), i));
        if (!entry || !jsc_value_is_array(entry.get()))
            continue;
        JsValue number(jsc_value_object_get_property_at_index(entry.get(), 0));
        JsValue isLink(jsc_value_object_get_property_at_index(entry.get(), 1));
        JsValue href(jsc_value_object_get_property_at_index(entry.get(), 2));
        g_autofree char* text = jsc_value_to_string(href.get());
        // Nothing is cut here (npos), so an address over kMaxHrefBytes is dropped whole, and the
        // element numbers returned can skip that entry.
        std::string address = channel::validUtf8(text, std::string::npos);
        if (address.size() > channel::kMaxHrefBytes)
            continue; // an address this long is skipped, never subscribed
        out.push_back({static_cast<std::uint32_t>(jsc_value_to_double(number.get())),
                       jsc_value_to_boolean(isLink.get()) != FALSE, std::move(address)});
    }
    return out;
}

bool DocumentWorld::subscribe(std::uint64_t document, std::uint32_t element, bool on) {
    JSCValue* object = launcher();
    // A request naming another document, for example one made before the frame loaded a new page,
    // is refused.
    if (!object || this->document() != document)
        return false;
    JsValue done(jsc_value_object_invoke_method(object, "subscribe", G_TYPE_UINT, element,
                                                G_TYPE_BOOLEAN, on, G_TYPE_NONE));
    // True only when no exception was raised and the script returned a truthy value.
    return !failed(m_context.get()) && done && jsc_value_to_boolean(done.get());
}

void DocumentWorld::watchLoad(std::uint64_t frame, const std::string& uri) {
    JSCContext* context = m_context.get();
    JSCValue* object = launcher();
    if (!object)
        return;
    // The load report knows its frame: a function of its own for this document.
    JsValue load(jsc_value_new_function(context, "loaded", G_CALLBACK(&loaded),
                                        new LoadTarget{&m_extension, m_page, frame, uri},
                                        &deleteTarget<LoadTarget>, G_TYPE_NONE, 0));
    JsValue result(jsc_value_object_invoke_method(object, "watchLoad", JSC_TYPE_VALUE, load.get(),
                                                  G_TYPE_NONE));
    // The result is ignored; only the exception is cleared.
    failed(context);
}

} // namespace platform::gtk::extension
