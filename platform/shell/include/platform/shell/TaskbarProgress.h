#pragma once

// The progress of a long piece of work on the program's taskbar or dock entry, where the desktop
// draws it (the launcher-entry signal on the session bus, for the program's desktop entry
// "org.tarnwick.Login.desktop", which the common docks and task bars follow). Without a session
// bus, or with nobody listening, nothing shows and nothing else changes; the calls never wait
// for the bus.

namespace platform::shell {

// Shows the progress, from 0 to 1. Changes come out at most a few times a second; the first,
// and a progress of 1, at once.
void showTaskbarProgress(double fraction);
// Hides it again (the work ended, whatever its end).
void hideTaskbarProgress();

} // namespace platform::shell
