#pragma once

#include <functional>

// One launcher a desktop session: on Linux one per user and X display, on Windows one per user session.
//
// Makes this program the launcher of its session, and returns true; `summoned` is then called on the message
// loop each time a later start asks for the launcher. When a launcher already holds the session, asks it to come
// out and returns false: this start has handed over and ends. Throws Exception when a launcher holds the session
// but does not answer. Call once, after Application->Initialize and before any form is made. Nothing is left
// behind that could block a later start when the program is killed: the session's claim ends with its process.
bool ClaimDesktopSession(std::function<void()> summoned);
