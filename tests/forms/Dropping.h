#pragma once

#include "tests/support/Seam.h"

// What the launcher answers a drag of files, where the systems differ: on Linux it refuses what would bind
// nothing; on Windows the shell delivers every drop of local files as a copy, and the window cannot refuse it.
// Each system has its own: qt/Dropping.cpp, win32/Dropping.cpp.
struct DropAnswers {
    seam::DropEffects overNoButton;   // a local file over the top bar, the tab row, the hint box, the frame's margin
    seam::DropEffects addressesOnly;  // over a button, what a browser drags: no local file
    seam::DropEffects moveOnly;       // over a button, a source that offers only a move
    seam::DropEffects moveProposed;   // over a button, a source that offers everything and asks for a move
    seam::DropEffects moveOrLink;     // over a button, a source that offers a move or a link
};
DropAnswers SystemDropAnswers();
