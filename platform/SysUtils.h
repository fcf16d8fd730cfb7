#pragma once

// What the forms need to know of the system's names and texts.

#include "platform/Types.h"

#include <cstddef>
#include <string>
#include <string_view>

// The separator of a path's components.
#ifdef _WIN32
constexpr char PathDelim = '\\';
#else
constexpr char PathDelim = '/';
#endif

// Whether the byte at index continues a character that begins before it (texts are UTF-8 on both systems). A text
// cut before such a byte would split a character.
bool IsTrailByte(const AnsiString& text, std::size_t index);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view bytes);

// A text of the settings file as the forms hold it. Earlier Windows builds wrote their texts in the ANSI code page
// of the system they ran on: on Windows such a text (one that is not UTF-8) is read in the user's ANSI code page and
// held as UTF-8, so that its button still opens its file and the next save writes UTF-8. On Linux the bytes stay as
// they are (they may name a file of an old disk); they are shown as Windows-1252, their likeliest origin.
AnsiString StoredText(const std::string& bytes);
