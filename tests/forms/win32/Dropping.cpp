#include "tests/forms/Dropping.h"

// The shell hands a window that accepts files every drop of local files as WM_DROPFILES, a copy, wherever it
// falls and whatever the source offered; it sends nothing for addresses.
DropAnswers SystemDropAnswers() {
    using namespace seam;
    return {deCopy, deNone, deCopy, deCopy, deCopy};
}
