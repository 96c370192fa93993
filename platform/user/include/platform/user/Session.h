#pragma once

// The thread's session: everything the window model (its queue, pending quit, input, focus,
// capture, pointer shape, screen, paint areas) and the layers above it (the class library's maps)
// keep for the thread is a part of one object. Each part is a type private to the file that
// uses it, made on first use and owned by the session; parts go in the reverse order they came.
// resetSession ends the windows and replaces the whole session, as if the thread started anew:
// for test programs that run many scenes in one process. The backend's own state is the
// backend's.

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::user {

class Session {
public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    template <typename Part> Part& part() {
        const std::size_t index = indexOf<Part>();
        if (index >= m_slots.size())
            m_slots.resize(index + 1);
        if (!m_slots[index]) {
            auto made = std::make_shared<Part>();
            m_slots[index] = made;
            m_order.push_back(index);
            return *made;
        }
        return *static_cast<Part*>(m_slots[index].get());
    }

private:
    static std::size_t nextIndex();
    template <typename Part> static std::size_t indexOf() {
        static const std::size_t index = nextIndex();
        return index;
    }

    std::vector<std::shared_ptr<void>> m_slots; // by the part's index
    std::vector<std::size_t> m_order;           // indexes, in the order the parts were made
};

// The thread's session.
Session& session();

// Ends every window of the session and starts a new one.
void resetSession();

} // namespace platform::user
