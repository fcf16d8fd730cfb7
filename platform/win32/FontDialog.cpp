#include "platform/win32/Win32.h"

#include "platform/FontDialog.h"

#include "platform/win32/CommonDialog.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/Text.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {

// A font of the layer is a logical font of the system: the same height (negative: the character height in
// pixels, which are the screen's logical units), the same character set.
LOGFONTW LogicalFont(const TFont& font) {
    LOGFONTW logical{};
    logical.lfHeight = font.Height;
    logical.lfWeight = (font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = (font.Style & fsItalic) ? TRUE : FALSE;
    logical.lfUnderline = (font.Style & fsUnderline) ? TRUE : FALSE;
    logical.lfStrikeOut = (font.Style & fsStrikeOut) ? TRUE : FALSE;
    logical.lfCharSet = font.Charset;
    // A name too long is cut, never between the two halves of a surrogate pair.
    const std::wstring name = ShownWide(font.Name);
    std::size_t length = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
    if (length > 0 && length < name.size() && IS_HIGH_SURROGATE(name[length - 1]))
        --length;
    std::wmemcpy(logical.lfFaceName, name.data(), length);
    return logical;
}

void TakeLogicalFont(TFont& font, const LOGFONTW& logical, COLORREF colour) {
    font.Name = ShownUtf8(logical.lfFaceName);
    font.Height = logical.lfHeight;
    font.Style = (logical.lfWeight >= FW_SEMIBOLD ? fsBold : 0) | (logical.lfItalic ? fsItalic : 0) |
                 (logical.lfUnderline ? fsUnderline : 0) | (logical.lfStrikeOut ? fsStrikeOut : 0);
    font.Charset = logical.lfCharSet;
    font.Color = static_cast<TColor>(colour & 0xFFFFFF);
}

}  // namespace

bool TFontDialog::Execute() {
    LOGFONTW logical = LogicalFont(Font);
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = DialogOwner();
    dialog.lpLogFont = &logical;
    dialog.rgbColors = SystemRgb(Font.Color);
    // Screen fonts, with underline, strike-out and colour.
    dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (MinFontSize > 0 || MaxFontSize > 0) {  // sizes in points, as the dialog lists them
        dialog.Flags |= CF_LIMITSIZE;
        dialog.nSizeMin = MinFontSize;
        dialog.nSizeMax = MaxFontSize > 0 ? MaxFontSize : SHRT_MAX;
    }
    if (!RunModal([&] { return OnDemand::ChooseFontW(&dialog); }))
        return false;
    TakeLogicalFont(Font, logical, dialog.rgbColors);
    return true;
}
