#include "platform/SysUtils.h"

// Texts are UTF-8: a continuation byte is 10xxxxxx.
bool IsTrailByte(const AnsiString& text, std::size_t index) {
    return index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80;
}

// The bytes are kept: a name of an old disk opens only as it is. The toolkit's edge shows them (ToQString).
AnsiString StoredText(const std::string& bytes) { return bytes; }
