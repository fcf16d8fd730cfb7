#include "platform/SysUtils.h"

// The bytes are kept: a name of an old disk opens only as it is. The toolkit's edge shows them (ToQString).
AnsiString StoredText(const std::string& bytes) { return bytes; }
