#pragma once

// What the forms need to know of the system's names and texts.

#include "platform/Types.h"

#include <cstddef>

// The separator of a path's components.
#ifdef _WIN32
constexpr char PathDelim = '\\';
#else
constexpr char PathDelim = '/';
#endif

// Whether the byte at index continues a character that begins before it, in the encoding of the system's texts
// (UTF-8 on Linux; the ANSI code page on Windows, where only a double-byte code page has such bytes). A text cut
// before such a byte would split a character.
bool IsTrailByte(const AnsiString& text, std::size_t index);
