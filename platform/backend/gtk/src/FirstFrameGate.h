#pragma once

// The program's first frame goes first: until the first window's first picture has been drawn,
// an owned window shown meanwhile (the login window's overlay) and other work that can wait (the
// web engine's start) are held; they come from an idle once that frame is out, the work after
// the held windows' own frame, so that neither delays the frame before it.

#include "platform/base/WinTypes.h"

#include <functional>
#include <glib.h>
#include <vector>

namespace platform::gtk {

class FirstFrameGate {
public:
    // Whether the show of this window waits for the first frame (an owned window, before that
    // frame); it is held then, once.
    bool holdsShow(HWND window, bool owned);
    // A window's frame is being drawn: the first one, or the one of the windows that were held,
    // lets what waits after it go.
    void frameDrawing();
    // Runs the work once the first frame has been drawn: from an idle (at once from one when it
    // has been drawn and nothing else waits).
    void whenDrawn(std::function<void()> work);

private:
    static gboolean release(gpointer gate);

    bool m_drawn = false;
    std::vector<HWND> m_heldShows;
    std::vector<std::function<void()>> m_heldWork;
    // The held windows are being drawn: the work waits for their frame.
    bool m_drawingHeldWindows = false;
};

// The presenter's one gate.
FirstFrameGate& firstFrameGate();

} // namespace platform::gtk
