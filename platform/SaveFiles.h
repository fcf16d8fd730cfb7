#pragma once

// Inside the layer only: what a save's files are called and how a copy is kept, the same on every system. Each
// backend gives its system's part below.

#include <string>

// "<file>.tmp-<process>-<serial>": where the new contents go beside the file until they are renamed over it; a
// new name each call.
std::string TemporaryNameOf(const std::string& file);
// Whether an entry of the file's folder is such a name for the file named `name` (the last part of its path).
bool IsTemporaryOf(const std::string& entry, const std::string& name);

// The system's part.
unsigned long ProcessNumber();
// Whether a file name starts with a prefix as the system compares file names (on Windows regardless of case).
bool NameStartsWith(const std::string& name, const std::string& prefix);
// Moves a file over another through the save's file operations: why it failed, or an empty text.
std::string MoveOver(const std::string& from, const std::string& to);
