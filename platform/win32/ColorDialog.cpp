#include "platform/win32/Win32.h"

#include "platform/ColorDialog.h"

#include "platform/win32/CommonDialog.h"
#include "platform/win32/OnDemand.h"

namespace {

// The custom colours the user mixes stay in the dialog for the rest of the session.
COLORREF* CustomColours() {
    static COLORREF colours[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colours;
}

}  // namespace

// Ctl3D is of the first desktop's dialogs; the system's are always drawn in relief.
bool TColorDialog::Execute() {
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = DialogOwner();
    dialog.rgbResult = SystemRgb(Color);
    dialog.lpCustColors = CustomColours();
    // Whole at once: the basic colours, the user's own and the mixer with its red, green and blue.
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!RunModal([&] { return OnDemand::ChooseColorW(&dialog); }))
        return false;
    Color = static_cast<TColor>(dialog.rgbResult & 0xFFFFFF);
    return true;
}
