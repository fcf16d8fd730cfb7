#include "platform/win32/Win32.h"

#include "platform/OpenDialog.h"

#include "platform/win32/CommonDialog.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/Text.h"

#include <cderr.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace {

// "Text (*.txt)|*.txt|Any file (*.*)|*.*" as the dialog takes it: the texts each ending in a zero, and one more
// zero at the end.
std::wstring FilterTexts(const AnsiString& filter) {
    std::wstring texts = ShownWide(filter);
    for (wchar_t& c : texts)
        if (c == L'|')
            c = L'\0';
    return texts + std::wstring(2, L'\0');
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

// A chosen name that cannot be held as UTF-8 is refused, as when it is dropped.
bool TOpenDialog::Execute() {
    const std::wstring filter = Filter.empty() ? std::wstring() : FilterTexts(Filter);
    const std::wstring given = ShownWide(FileName);
    std::vector<wchar_t> name(kPathRoom);
    OnDemand::OleOnThisThread();  // the dialog's view of the folders is the shell's, which runs on OLE
    for (;;) {
        std::fill(name.begin(), name.end(), L'\0');
        std::wmemcpy(name.data(), given.data(), std::min(given.size(), name.size() - 1));
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = DialogOwner();
        dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
        dialog.nFilterIndex = 1;
        dialog.lpstrFile = name.data();
        dialog.nMaxFile = static_cast<DWORD>(name.size());
        dialog.Flags = Flags(Options);
        if (RunModal([&] { return OnDemand::GetOpenFileNameW(&dialog); })) {
            const std::wstring chosen = name.data();
            if (const auto utf8 = Utf8Of(chosen)) {
                FileName = *utf8;
                return true;
            }
            Application->MessageBox(UnrepresentableNameMessage(chosen), kNameRefusedCaption, MB_OK | MB_ICONERROR);
            return false;
        }
        if (OnDemand::CommDlgExtendedError() != FNERR_BUFFERTOOSMALL)
            return false;
        // The size needed, in characters, is in the buffer's first character; the user chooses again with room.
        const std::size_t needed = static_cast<std::uint16_t>(name[0]);
        name.resize(std::max(needed + 1, 2 * name.size()));
    }
}
