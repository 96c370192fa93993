#pragma once

// The channel's interfaces as GDBus knows them, parsed once per process from the introspection
// data in Channel.h: what each side registers its object with, so that GDBus checks every
// message's signature against it.

#include "Channel.h"

#include <gio/gio.h>

namespace platform::gtk::channel {

inline GDBusInterfaceInfo* channelInterface(const char* name) {
    static GDBusNodeInfo* const info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    return g_dbus_node_info_lookup_interface(info, name);
}

} // namespace platform::gtk::channel
