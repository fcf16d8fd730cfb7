#include "platform/SysUtils.h"

// Texts are UTF-8: a continuation byte is 10xxxxxx.
bool IsTrailByte(const AnsiString& text, std::size_t index) {
    return index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80;
}
