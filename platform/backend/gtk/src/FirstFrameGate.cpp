/*
 * Holds the shows of owned windows, and deferred work, until the first frame is drawn, then lets
 * them go from an idle. frameDrawing schedules release, which presents the held windows; if any
 * appeared, the work waits for their own frame.
 */
#include "FirstFrameGate.h"

#include "GtkWindows.h"

#include "platform/user/Windows.h"

#include <algorithm>
#include <utility>

namespace platform::gtk {

FirstFrameGate& firstFrameGate() {
    static FirstFrameGate gate;
    return gate;
}

bool FirstFrameGate::holdsShow(HWND window, bool owned) {
    if (m_drawn || !owned)
        return false;
    if (std::find(m_heldShows.begin(), m_heldShows.end(), window) == m_heldShows.end())
        m_heldShows.push_back(window);
    return true;
}

void FirstFrameGate::frameDrawing() {
    // Only the first frame, or the first frame after release showed held windows, schedules a
    // release. The exchange clears that flag, so later frames schedule nothing.
    if (!m_drawn || std::exchange(m_drawingHeldWindows, false))
        g_idle_add(&FirstFrameGate::release, this);
    m_drawn = true;
}

void FirstFrameGate::whenDrawn(std::function<void()> work) {
    // An idle is added only when nothing was queued before; otherwise an idle or a frame that is
    // still to come already covers this work.
    const bool waiting = !m_heldWork.empty() || !m_heldShows.empty();
    m_heldWork.push_back(std::move(work));
    if (m_drawn && !waiting)
        g_idle_add(&FirstFrameGate::release, this);
}

gboolean FirstFrameGate::release(gpointer data) {
    auto& gate = *static_cast<FirstFrameGate*>(data);
    bool shown = false;
    for (HWND window : std::exchange(gate.m_heldShows, {})) {
        if (IsWindow(window) && platform::user::isOnScreen(window)) {
            presentShown(window);
            shown = true;
        }
    }
    // Work waiting behind newly shown windows is kept for the frame they draw next.
    if (shown && !gate.m_heldWork.empty()) {
        gate.m_drawingHeldWindows = true;
        return G_SOURCE_REMOVE;
    }
    for (auto& work : std::exchange(gate.m_heldWork, {}))
        work();
    return G_SOURCE_REMOVE;
}

} // namespace platform::gtk
