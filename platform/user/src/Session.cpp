#include "platform/user/Session.h"

#include "platform/user/Windows.h"

#include <atomic>

namespace platform::user {

namespace {

// Lives for the process's life: objects that outlive main (the application object) may still
// read the session while statics are being destroyed.
std::unique_ptr<Session>& current() {
    static auto* const s = new std::unique_ptr<Session>(std::make_unique<Session>());
    return *s;
}

} // namespace

Session::~Session() {
    // The newest part goes first. A part that reads another one as it goes finds it still there,
    // or, when that one went already, a new one, which goes in a later turn.
    while (!m_order.empty()) {
        const std::size_t index = m_order.back();
        m_order.pop_back();
        std::shared_ptr<void> going = std::move(m_slots[index]);
        going.reset();
    }
}

std::size_t Session::nextIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Session& session() {
    return *current();
}

void resetSession() {
    // The windows go while the session they live in is still there: their last messages may
    // still read it.
    for (HWND window : topLevelWindows())
        DestroyWindow(window);
    current() = std::make_unique<Session>();
}

} // namespace platform::user
