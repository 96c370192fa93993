#pragma once

// The virtual-key code the host is asked about for a key the view receives: letters as their
// capitals, Enter, Esc and Tab by their codes, other characters by their code point.

namespace platform::gtk {

unsigned virtualKeyOf(unsigned keyval);

} // namespace platform::gtk
