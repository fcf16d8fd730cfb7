#include "tests/forms/Opening.h"

// The desktop's opener gets the whole text as its one argument, and its failure is told to the user.
ProcessRequest OpenRequest(const std::string& documentOrFolder) { return {"xdg-open", {documentOrFolder}, true}; }

const char* const kAwkwardFolderName = "a folder; with \"quotes\"";
