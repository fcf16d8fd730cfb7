/*
 * Runs Qt's own colour dialog starting from Color, which changes only when the dialog is accepted.
 */
#include "platform/ColorDialog.h"

#include "platform/qt/OwnedDialog.h"

#include <QColorDialog>

bool TColorDialog::Execute() {
    OwnedDialog<QColorDialog> dialog(ToQColor(Color));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.Run() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    // Red sits in the lowest byte: red 255, green 128 and blue 0 give 0x0080FF.
    Color = static_cast<TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return true;
}
