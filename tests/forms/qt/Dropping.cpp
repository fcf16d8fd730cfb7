#include "tests/forms/Dropping.h"

// The toolkit asks the window at each step of the drag: it refuses what would bind nothing and takes a copy,
// else a link, never a move.
DropAnswers SystemDropAnswers() {
    using namespace seam;
    return {deNone, deNone, deNone, deCopy, deLink};
}
