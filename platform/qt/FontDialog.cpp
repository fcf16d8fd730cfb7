/*
 * Runs Qt's font dialog with a colour list added to it and copies the choice into Font once it is
 * accepted. AddColourChoice has to come before the dialog runs, and Execute reads the list while
 * the dialog that owns it is still alive.
 */
#include "platform/FontDialog.h"

#include "platform/qt/OwnedDialog.h"
#include "platform/qt/QtSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <cmath>

namespace {

// The colours the first desktop's font dialog offered.
const std::pair<const char*, TColor> kColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

// The colour choice joins the underline and strike-out boxes.
QComboBox* AddColourChoice(QFontDialog& dialog, TColor current) {
    auto* colours = new QComboBox;
    colours->setObjectName(QStringLiteral("colour"));
    bool listed = false;
    for (const auto& [name, colour] : kColours) {
        colours->addItem(QString::fromLatin1(name), colour);
        listed = listed || colour == current;
    }
    // A colour outside the table gets an entry of its own at the top, so accepting the dialog
    // without touching the list keeps it.
    if (!listed)
        colours->insertItem(0, QStringLiteral("Custom"), current);
    colours->setCurrentIndex(colours->findData(current));
    // The first check box found leads to the group that holds the effects. If there is none, or
    // its parent has no layout, the list goes into the dialog's own layout. Either way the layout
    // gives it a parent, which deletes it with the dialog.
    const QList<QCheckBox*> effects = dialog.findChildren<QCheckBox*>();
    QWidget* group = effects.isEmpty() ? nullptr : effects.first()->parentWidget();
    if (group && group->layout())
        group->layout()->addWidget(colours);
    else
        dialog.layout()->addWidget(colours);
    return colours;
}

// A font sized in points reports a pixel size of -1 and is converted at 72 points to the inch: 12
// points at 96 dots per inch are 12 * 96 / 72 = 16 pixels. Without a screen, 96 is assumed.
int PixelHeight(const QFont& font) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
}

}  // namespace

bool TFontDialog::Execute() {
    OwnedDialog<QFontDialog> dialog(ToScalableQFont(Font));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QComboBox* colours = AddColourChoice(dialog, Font.Color);
    if (dialog.Run() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    Font.Name = FromQString(chosen.family());
    // The height is stored negative: 16 pixels become -16.
    Font.Height = -PixelHeight(chosen);
    Font.Style = (chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                 (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0);
    Font.Color = static_cast<TColor>(colours->currentData().toInt());
    return true;
}
