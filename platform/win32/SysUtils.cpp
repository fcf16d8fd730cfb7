#include "platform/win32/Win32.h"

#include "platform/SysUtils.h"

#include "platform/win32/Text.h"

// The forms' texts are UTF-8 whatever the ANSI code page (Text.h); an earlier build's were not.
AnsiString StoredText(const std::string& bytes) {
    if (IsUtf8(bytes))
        return bytes;
    // An earlier build's text, in the ANSI code page of the system that wrote it: most likely this user's. Every
    // byte of it reads as some character, so the result is whole UTF-8.
    return ShownUtf8(WideOfAnsiCodePage(bytes));
}
