#include "platform/qt/QtSupport.h"

#include "platform/SysUtils.h"

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Form.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPalette>

QColor ToQColor(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    if (!(value & 0x80000000u))
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const QPalette palette = QApplication::palette();
    switch (value & 0xFF) {
    case 5:
        return palette.color(QPalette::Base);  // window background
    case 8:
        return palette.color(QPalette::WindowText);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Button);  // button face
    case 16:
        return palette.color(QPalette::Dark);  // button shadow
    case 17:
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20:
        return palette.color(QPalette::Light);  // button highlight
    case 21:
        return palette.color(QPalette::Shadow);
    case 22:
        return palette.color(QPalette::Midlight);
    case 23:
        return palette.color(QPalette::ToolTipText);
    case 24:
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Window);
    }
}

namespace {

// "MS Sans Serif", the face of the first design, is not a face of this desktop. Wine's bitmap copy of it has its
// pixels and widths at the design's size, so the texts fit their controls as designed. Fontconfig leaves bitmap
// faces out, so the layer adds it itself. A bitmap does not scale: on a scaled screen, and at other sizes, a
// scalable face about as wide stands in. Without either, the desktop's sans.
const char kDesignFace[] = "MS Sans Serif";
const char kDesignFaceFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr int kDesignFacePixels = 11;  // the character height of the one size the toolkit sees in the file
const char kScalableFace[] = "FreeSans";

bool DesignFaceAdded() {
    static const bool added = QFontDatabase::addApplicationFont(QString::fromLatin1(kDesignFaceFile)) >= 0;
    return added;
}

}  // namespace

static QFont MakeQFont(const TFont& font, bool bitmapFits) {
    int pixels = 0;
    if (font.Height < 0)
        pixels = -font.Height;
    else if (font.Height > 0)
        pixels = font.Height * 4 / 5;  // a positive height includes the leading above the letters
    QString family = ToQString(font.Name);
    if (family.compare(QLatin1String(kDesignFace), Qt::CaseInsensitive) == 0 &&
        !(bitmapFits && pixels == kDesignFacePixels && DesignFaceAdded()))
        family = QString::fromLatin1(kScalableFace);
    QFont result(family);
    result.setStyleHint(QFont::SansSerif);  // where the face is missing
    if (pixels > 0)
        result.setPixelSize(pixels);
    result.setBold(font.Style & fsBold);
    result.setItalic(font.Style & fsItalic);
    result.setUnderline(font.Style & fsUnderline);
    result.setStrikeOut(font.Style & fsStrikeOut);
    return result;
}

QFont ToQFont(const TFont& font, qreal scale) { return MakeQFont(font, scale == 1); }

QFont ToQFont(const TFont& font) { return ToQFont(font, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0); }

QFont ToScalableQFont(const TFont& font) { return MakeQFont(font, false); }

TMouseButton ToMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

unsigned short ToVirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<unsigned short>(key);  // the same codes
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<unsigned short>(0x70 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Shift+Tab
        return 0x09;
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Delete:
        return 0x2E;
    case Qt::Key_Menu:
        return 0x5D;
    default:
        return 0;
    }
}

TShiftState ToShiftState(const QMouseEvent& event) {
    TShiftState shift = ToShiftState(event.modifiers());
    const auto buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    if (event.type() == QEvent::MouseButtonDblClick)
        shift |= ssDouble;
    return shift;
}

void FillRectangle(TCanvas& canvas, int left, int top, int width, int height, TColor color) {
    canvas.painter.fillRect(left, top, width, height, ToQColor(color));
}

void Frame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    // Filled, not stroked: on a screen scaled by 1.5 a one-pixel pen breaks into dots or vanishes.
    const int left = rect.left(), top = rect.top(), width = rect.width(), height = rect.height();
    painter.fillRect(left, top, width, 1, topLeft);
    painter.fillRect(left, top, 1, height, topLeft);
    painter.fillRect(rect.right(), top, 1, height, bottomRight);
    painter.fillRect(left, rect.bottom(), width, 1, bottomRight);
    rect.adjust(1, 1, -1, -1);
}

int RunDialog(QDialog& dialog) {
    const std::vector<TForm*> lowered = TForm::LowerStayOnTopForms();
    Application->ModalStarted();
    const int result = dialog.exec();
    Application->ModalEnded();
    TForm::RaiseForms(lowered);
    return result;
}

QString ToQString(const AnsiString& text) {
    if (IsUtf8(text))
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Windows-1252 is Latin-1 but for these, at 0x80 to 0x9F; its five unused places stay unknown.
    static const char16_t k80To9F[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                         0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString shown;
    shown.reserve(qsizetype(text.size()));
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        shown += QChar(byte >= 0x80 && byte <= 0x9F ? k80To9F[byte - 0x80] : char16_t(byte));
    }
    return shown;
}
