#include "platform/win32/Win32.h"

#include "platform/SysUtils.h"

// The ANSI code page decides: a single-byte one has no trail bytes; in a double-byte one a byte's part is only
// known by walking from the start, since a trail byte can have the value of a lead byte or of an ASCII
// character; UTF-8 (which Windows 10 lets the user make the ANSI code page) marks its continuation bytes.
bool IsTrailByte(const AnsiString& text, std::size_t index) {
    if (index >= text.size())
        return false;
    if (GetACP() == CP_UTF8)
        return (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80;
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize < 2)
        return false;
    for (std::size_t i = 0; i < index; ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && ++i == index)
            return true;
    }
    return false;
}

AnsiString StoredText(const std::string& bytes) {
    if (IsUtf8(bytes))
        return bytes;
    // An earlier build's text, in the ANSI code page of the system that wrote it: most likely this user's.
    const int size = static_cast<int>(bytes.size());
    const int wideSize = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), wideSize);
    const int utf8Size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(utf8Size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, utf8.data(), utf8Size, nullptr, nullptr);
    return utf8;
}
