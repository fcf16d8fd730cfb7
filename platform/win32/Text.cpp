/*
 * Converts between UTF-8 and UTF-16 and builds messages from the results. The two helpers do the
 * work and report through ok whether it succeeded: the strict functions pass a flag that makes
 * malformed input fail and turn that into nullopt, while the lenient ones pass no flags and ignore
 * ok.
 */
#include "platform/win32/Text.h"

#include <cctype>
#include <climits>

namespace {

// The system's functions take lengths as int, so a longer text is cut at INT_MAX rather than
// wrapping to a negative length.
int SizeOf(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

std::wstring ToWide(UINT codePage, DWORD flags, std::string_view bytes, bool& ok) {
    ok = true;
    // The system treats a length of 0 as an error, so an empty text has to succeed here, before
    // the call.
    if (bytes.empty())
        return {};
    const int size = SizeOf(bytes.size());
    // The first call only measures, the second fills. The two UTF-8 bytes C3 A9 measure as 1 wide
    // character; a result of 0 means failure and leaves an empty string.
    const int wideSize = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    ok = wideSize > 0;
    std::wstring wide(static_cast<std::size_t>(std::max(wideSize, 0)), L'\0');
    if (ok)
        MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), wideSize);
    return wide;
}

std::string ToUtf8(DWORD flags, std::wstring_view wide, bool& ok) {
    ok = true;
    if (wide.empty())
        return {};
    const int size = SizeOf(wide.size());
    const int utf8Size = WideCharToMultiByte(CP_UTF8, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    ok = utf8Size > 0;
    std::string utf8(static_cast<std::size_t>(std::max(utf8Size, 0)), '\0');
    if (ok)
        WideCharToMultiByte(CP_UTF8, flags, wide.data(), size, utf8.data(), utf8Size, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::optional<std::wstring> WideOf(std::string_view utf8) {
    bool ok = false;
    std::wstring wide = ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, ok);
    return ok ? std::optional(std::move(wide)) : std::nullopt;
}

std::optional<std::string> Utf8Of(std::wstring_view wide) {
    bool ok = false;
    std::string utf8 = ToUtf8(WC_ERR_INVALID_CHARS, wide, ok);
    return ok ? std::optional(std::move(utf8)) : std::nullopt;
}

std::wstring ShownWide(std::string_view utf8) {
    bool ok = false;
    return ToWide(CP_UTF8, 0, utf8, ok);
}

AnsiString ShownUtf8(std::wstring_view wide) {
    bool ok = false;
    return ToUtf8(0, wide, ok);
}

std::wstring WideOfAnsiCodePage(std::string_view bytes) {
    bool ok = false;
    return ToWide(CP_ACP, 0, bytes, ok);
}

std::string SystemMessage(DWORD error) {
    // The system allocates the buffer and stores its address here. It stays null on failure, which
    // LocalFree accepts.
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length ? ShownUtf8(std::wstring_view(text, length)) : "error " + std::to_string(error);
    LocalFree(text);
    // Turns "Access is denied." and its line end into "Access is denied". The cast matters because
    // isspace is undefined for negative values, which UTF-8 bytes can be as plain char.
    while (!message.empty() && (message.back() == '.' || std::isspace(static_cast<unsigned char>(message.back()))))
        message.pop_back();
    return message;
}

std::string UnrepresentableNameMessage(std::wstring_view name) {
    // The lenient conversion is needed here, since Utf8Of would give nothing for just these names.
    return "The file \"" + ShownUtf8(name) +
           "\" cannot be bound: its name holds a character that is not a whole Unicode character (shown here as "
           "\xEF\xBF\xBD), so it cannot be saved in the settings or opened again by that name. Rename the file and "
           "drop it again.";
}
