#pragma once

// Where the program asked a presented window to be, against where the window manager has it.
// After a request, the places the window passes on its way are not moves of anyone else's; the
// window has arrived when it reaches the asked place, or when the window manager has had its
// time to answer (it may keep the window elsewhere). Then a new place is someone else's move.

#include "platform/base/Geometry.h"

#include <chrono>

namespace platform::gtk {

class AskedPlace {
public:
    using Clock = std::chrono::steady_clock;
    // How long the window manager may take to carry out a move the program asked for.
    static constexpr std::chrono::milliseconds kAnswerTime{1000};

    // The program asks for the window at this place now.
    void ask(POINT at, Clock::time_point now = Clock::now()) {
        m_place = at;
        m_onTheWay = true;
        m_askedAt = now;
    }
    // Whether the place is the last one the program asked for or saw confirmed.
    bool isAt(POINT at) const { return m_place.x == at.x && m_place.y == at.y; }

    // The window is seen at a place (a configure event): true when that is news, a move by
    // someone else; false for a step on the way to the asked place, or the place the model knows.
    bool isNews(POINT at, POINT known, Clock::time_point now = Clock::now()) {
        if (m_onTheWay) {
            if (!isAt(at) && now - m_askedAt <= kAnswerTime)
                return false;
            m_onTheWay = false;
        }
        return at.x != known.x || at.y != known.y;
    }
    // Someone else's move, which the model follows: the window is there now.
    void confirm(POINT at) { m_place = at; }

private:
    POINT m_place{0, 0};
    bool m_onTheWay = false;
    Clock::time_point m_askedAt{};
};

} // namespace platform::gtk
