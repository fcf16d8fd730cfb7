#include "tests/forms/Opening.h"

// The shell opens the name itself, by its type: the starter gets the name as given and no arguments, and no
// exit is watched.
ProcessRequest OpenRequest(const std::string& documentOrFolder) { return {documentOrFolder, {}, false}; }

// Windows names have no double quotes; a command line splits at spaces and the command prompt expands %...%.
const char* const kAwkwardFolderName = "a folder; with 'quotes' & %PATH% (1)";
