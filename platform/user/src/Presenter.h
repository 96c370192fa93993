#pragma once

#include "WindowTable.h"

namespace platform::user {

// Tells the backend what happened to top-level windows. Children are part of their top-level
// window's picture: a change of theirs is reported as their top-level's.
namespace presenter {

void created(Window* window);
void destroyed(Window* window);
void placed(Window* window);
// The window's show state (shown, hidden, minimised) as the screen has it now, reported when it
// changed; the windows it owns follow, since their owner's state decides theirs.
void showStateChanged(Window* window);
// The picture of the window's top-level window changed over the area (top-level coordinates).
void pictureChanged(Window* topLevel, const RECT& area);
void textChanged(Window* window);
void iconChanged(Window* window);

} // namespace presenter

} // namespace platform::user
