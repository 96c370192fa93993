#include "ExternalObject.h"

#include "../channel/Channel.h"
#include "../channel/Guarded.h"
#include "../channel/ScriptValueCodec.h"
#include "Extension.h"

#include <cstring>
#include <set>
#include <string>

namespace platform::gtk::extension {

namespace {

using channel::GVariantRef;
using webbrowser::ScriptValue;

// What window.external of one frame's document knows: where it is, and which names turned out
// to be methods (a method stays one, so reading it again needs no question).
struct FrameExternal {
    Extension* extension;
    std::uint64_t page;
    std::uint64_t frame;
    std::set<std::string> methods;
};

// What the function of one method knows; it may outlive its window.external.
struct Method {
    Extension* extension;
    std::uint64_t page;
    std::uint64_t frame;
    std::string name;
};

void deleteExternal(gpointer instance) {
    delete static_cast<FrameExternal*>(instance);
}

void deleteMethod(gpointer data) {
    delete static_cast<Method*>(data);
}

JSCValue* undefinedIn(JSCContext* context) {
    return jsc_value_new_undefined(context);
}

// A call of the method: the arguments as values of the channel, within its bounds, the call
// waited for, its result as JavaScript's.
JSCValue* callMethod(GPtrArray* arguments, gpointer data) {
    JSCContext* context = jsc_context_get_current();
    return channel::guarded<JSCValue*>(undefinedIn(context), [&]() -> JSCValue* {
        const auto* method = static_cast<const Method*>(data);
        if (!arguments || arguments->len > channel::kMaxArguments)
            return undefinedIn(context); // past the bound: not made
        std::vector<ScriptValue> values;
        std::size_t textBytes = 0;
        for (guint i = 0; i < arguments->len; ++i) {
            values.push_back(channel::fromJs(static_cast<JSCValue*>(arguments->pdata[i])));
            textBytes += values.back().text.size() * sizeof(char16_t);
        }
        if (textBytes > channel::kMaxTextBytes)
            return undefinedIn(context); // past the bound: not made
        GVariantRef list = channel::toVariantList(values);
        GVariantRef reply = method->extension->ask(
            "CallExternal",
            g_variant_new("(tts@a(uv))", static_cast<guint64>(method->page),
                          static_cast<guint64>(method->frame), method->name.c_str(), list.get()),
            "((uv))");
        if (!reply)
            return undefinedIn(context);
        GVariantRef result(g_variant_get_child_value(reply.get(), 0));
        const std::optional<ScriptValue> value = channel::fromVariant(result.get());
        if (!value)
            return undefinedIn(context);
        return g_object_ref(channel::toJs(context, *value).get());
    });
}

JSCValue* methodFunction(JSCContext* context, const FrameExternal& external,
                         const std::string& name) {
    return jsc_value_new_function_variadic(
        context, nullptr, G_CALLBACK(&callMethod),
        new Method{external.extension, external.page, external.frame, name}, &deleteMethod,
        JSC_TYPE_VALUE);
}

// window.external.NAME: asked of the program each time, but for a name known to be a method.
// Null means "not ours": the name then reads as on any object (undefined).
JSCValue* readProperty(JSCClass*, JSCContext* context, gpointer instance, const char* rawName) {
    return channel::guarded<JSCValue*>(nullptr, [&]() -> JSCValue* {
        auto& external = *static_cast<FrameExternal*>(instance);
        if (!rawName || std::strlen(rawName) > channel::kMaxNameBytes)
            return nullptr; // past the bound: undefined, not asked
        const std::string name = channel::validUtf8(rawName, channel::kMaxNameBytes);
        if (external.methods.contains(name))
            return methodFunction(context, external, name);
        GVariantRef reply = external.extension->ask(
            "ReadExternal",
            g_variant_new("(tts)", static_cast<guint64>(external.page),
                          static_cast<guint64>(external.frame), name.c_str()),
            "(u(uv))");
        if (!reply)
            return nullptr;
        guint32 kind = 0;
        GVariant* boxed = nullptr;
        g_variant_get(reply.get(), "(u@(uv))", &kind, &boxed);
        GVariantRef value(boxed);
        switch (static_cast<channel::ReadKind>(kind)) {
        case channel::ReadKind::Value: {
            const std::optional<ScriptValue> read = channel::fromVariant(value.get());
            return read ? g_object_ref(channel::toJs(context, *read).get()) : nullptr;
        }
        case channel::ReadKind::Callable:
            external.methods.insert(name);
            return methodFunction(context, external, name);
        case channel::ReadKind::Unknown:
            break;
        }
        return nullptr;
    });
}

JSCClassVTable kExternalClass{&readProperty, nullptr, nullptr, nullptr, nullptr,
                              nullptr,       nullptr, nullptr, nullptr};

} // namespace

void defineExternal(Extension& extension, WebKitFrame* frame, std::uint64_t page) {
    GObjectRef<JSCContext> context(webkit_frame_get_js_context(frame));
    // The class belongs to the context; each document's context gets its own.
    JSCClass* type = jsc_context_register_class(context.get(), "External", nullptr, &kExternalClass,
                                                &deleteExternal);
    GObjectRef<JSCValue> object(jsc_value_new_object(
        context.get(), new FrameExternal{&extension, page, webkit_frame_get_id(frame), {}}, type));
    GObjectRef<JSCValue> window(jsc_context_get_global_object(context.get()));
    jsc_value_object_define_property_data(window.get(), "external", JSC_VALUE_PROPERTY_CONFIGURABLE,
                                          object.get());
}

} // namespace platform::gtk::extension
