#include "platform/win32/Win32.h"

#include "platform/OpenDialog.h"

#include "platform/SysUtils.h"
#include "platform/win32/CommonDialog.h"

#include <cderr.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// "Text (*.txt)|*.txt|Any file (*.*)|*.*" as the dialog takes it: the texts each ending in a zero, and one more
// zero at the end. A '|' that is the second byte of a double-byte character stays.
std::string FilterTexts(const AnsiString& filter) {
    std::string texts = filter;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == '|' && !IsTrailByte(filter, i))
            texts[i] = '\0';
    }
    return texts + std::string(2, '\0');
}

DWORD Flags(TOpenOptions options) {
    // The launcher starts programs with its own working folder: the dialog leaves it where it is.
    DWORD flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (options & ofHideReadOnly)
        flags |= OFN_HIDEREADONLY;
    if (options & ofFileMustExist)
        flags |= OFN_FILEMUSTEXIST;
    if (options & ofShareAware)
        flags |= OFN_SHAREAWARE;
    if (options & ofNoDereferenceLinks)  // a shortcut is chosen as itself, not as what it leads to
        flags |= OFN_NODEREFERENCELINKS;
    return flags;
}

// Room for the longest path the system knows; should a name still not fit, the dialog says how much it needs.
constexpr std::size_t kPathRoom = 32768;

}  // namespace

bool TOpenDialog::Execute() {
    const std::string filter = Filter.empty() ? std::string() : FilterTexts(Filter);
    std::vector<char> name(kPathRoom);
    for (;;) {
        std::fill(name.begin(), name.end(), '\0');
        std::memcpy(name.data(), FileName.data(), std::min(FileName.size(), name.size() - 1));
        OPENFILENAMEA dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = DialogOwner();
        dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
        dialog.nFilterIndex = 1;
        dialog.lpstrFile = name.data();
        dialog.nMaxFile = static_cast<DWORD>(name.size());
        dialog.Flags = Flags(Options);
        if (RunModal([&] { return GetOpenFileNameA(&dialog); })) {
            FileName = name.data();
            return true;
        }
        if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL)
            return false;
        // The size needed is in the first two bytes; the user chooses again with room enough.
        const std::size_t needed =
            static_cast<unsigned char>(name[0]) | static_cast<std::size_t>(static_cast<unsigned char>(name[1])) << 8;
        name.resize(std::max(needed + 1, 2 * name.size()));
    }
}
