#pragma once

// Inside the layer only: how its notions meet Qt's.

#include "platform/Control.h"
#include "platform/Events.h"
#include "platform/Font.h"

#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <QWidget>


struct TCanvas {
    QPainter& painter;
};

// A control's widget is its native object; these two are the only places that say so.
inline NativeControl* AsNative(QWidget* widget) { return reinterpret_cast<NativeControl*>(widget); }
inline QWidget* FromNative(NativeControl* native) { return reinterpret_cast<QWidget*>(native); }
inline QWidget* QtWidget(const TWinControl* control) { return FromNative(control->Native()); }
inline QWidget* QtWidget(const TWinControl& control) { return QtWidget(&control); }

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
// The same for a screen scaled by scale (its device pixels per pixel of the forms).
QFont ToQFont(const TFont& font, qreal scale);
// The same in a scalable face, for choosing a size: a bitmap face has only one.
QFont ToScalableQFont(const TFont& font);
// A text of the forms as the toolkit shows it: UTF-8, or else (bytes from an earlier Windows build or an old disk)
// Windows-1252, their likeliest origin.
QString ToQString(const AnsiString& text);
inline AnsiString FromQString(const QString& text) { return text.toUtf8().toStdString(); }

TMouseButton ToMouseButton(Qt::MouseButton button);
TShiftState ToShiftState(const QMouseEvent& event);
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers);
class QKeyEvent;
// A key as the forms name it (VK_TAB, VK_RETURN, a letter's capital...); 0 for a key they never look at.
unsigned short ToVirtualKey(const QKeyEvent& event);


// Draws a frame one pixel wide inside rect and shrinks rect by it, as a raised or lowered edge does.
void Frame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// Where the primary screen's top-left corner lies on the desktop: (0, 0) of the forms' coordinates.
TPoint ScreenOrigin();
// Tells Screen->OnChange of changes of the primary screen from now on; once the toolkit is up.
void WatchScreens();

class QDialog;
// Runs a box or common dialog of the program above its stay-on-top windows (OwnedDialog::Run); its result.
int RunDialog(QDialog& dialog);
