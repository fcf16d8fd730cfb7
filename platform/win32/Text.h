#pragma once

// Inside the Windows backend only: the forms' texts (UTF-8) as the system's (UTF-16), and back.
//
// The backend speaks UTF-8 to the forms whatever the system's ANSI code page, by converting at its edge and
// calling the system's wide-character (W) functions. Not by asking for UTF-8 as the program's code page (the
// manifest's activeCodePage): that works only from Windows 10 1903 on and only for a program with the manifest
// (the test programs have none), and an A function would still turn a name it cannot convert into U+FFFD or a
// best-fit look-alike without a word. Converting here, a name that cannot be represented (an unpaired UTF-16
// surrogate, bytes that are not UTF-8) is found exactly, and the long paths that only the W functions take
// come for free.

#include "platform/win32/Win32.h"

#include "platform/Types.h"

#include <optional>
#include <string>
#include <string_view>

// Strict: bytes that are not well-formed UTF-8 give nothing, never a replacement character.
std::optional<std::wstring> WideOf(std::string_view utf8);
// Strict: an unpaired surrogate gives nothing, never a replacement character.
std::optional<std::string> Utf8Of(std::wstring_view wide);

// For showing only: a text with bytes that are not UTF-8 (which the forms keep as they are) is shown with a
// replacement character for each, rather than not at all.
std::wstring ShownWide(std::string_view utf8);
// A text of the system's (a window's, a dialog's) for the forms; an unpaired surrogate the user typed is shown
// as a replacement character, since it could not be kept anyway.
AnsiString ShownUtf8(std::wstring_view wide);

// Bytes in the ANSI code page of this system (an earlier build's texts), as UTF-16.
std::wstring WideOfAnsiCodePage(std::string_view bytes);

// The system's text for an error, without the full stop and line end, since it goes inside a sentence.
std::string SystemMessage(DWORD error);

// What the user is told of a file whose name cannot be bound: Windows keeps names that are not valid UTF-16 (a
// lone half of a surrogate pair, which some programs leave), and such a name cannot be kept, shown or saved as
// the settings file's UTF-8. The box's caption is kNameRefusedCaption.
std::string UnrepresentableNameMessage(std::wstring_view name);
inline constexpr char kNameRefusedCaption[] = "Quickshelf";
