/*
 * Maps a GDK key value to a virtual-key code: three named keys get fixed codes, other keys their
 * Unicode code point, with lower-case ASCII letters made capitals.
 */
#include "VirtualKeys.h"

#include <gdk/gdk.h>

namespace platform::gtk {

unsigned virtualKeyOf(unsigned keyval) {
    switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        return 0x0D;
    case GDK_KEY_Escape:
        return 0x1B;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
        return 0x09;
    default:
        break;
    }
    // GDK gives 0 for keys with no character, so such keys come out as 0.
    const guint32 unicode = gdk_keyval_to_unicode(keyval);
    // Example: 'q' (0x71) becomes 0x51, 'Q'.
    return unicode >= 'a' && unicode <= 'z' ? unicode - ('a' - 'A') : unicode;
}

} // namespace platform::gtk
