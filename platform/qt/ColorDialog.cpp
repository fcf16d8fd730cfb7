#include "platform/ColorDialog.h"

#include "platform/qt/QtSupport.h"

#include <QColorDialog>

bool TColorDialog::Execute() {
    QColorDialog dialog(ToQColor(Color));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (!RunDialog(dialog))
        return false;
    const QColor chosen = dialog.selectedColor();
    Color = static_cast<TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return true;
}
