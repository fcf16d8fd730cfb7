#pragma once

// Inside the layer only: what each backend gives the code both backends share (platform/*.cpp), and what that
// code gives the backends.

#include "platform/Types.h"

#include <string>

class TForm;
class TWinControl;
struct NativeControl;
struct TCanvas;

// Puts a showing stay-on-top form above the other stay-on-top windows, at once.
void PutOnTop(TForm& form);
// Lets other windows come over a stay-on-top form, at once.
void LetOthersOver(TForm& form);
// Closes a form's window as the user's close does, through the form's OnClose.
void CloseWindow(TForm& form);
// Destroys a control's widget, and with it its children's.
void DestroyNative(NativeControl* native);
// Puts a control's widget on the parent's widget, or takes it off any (parent null).
void SetNativeParent(NativeControl* native, TWinControl* parent);
// Shows or hides a control's widget, without taking the keyboard.
void ShowNative(NativeControl* native, bool shown);
// Fills a rectangle of a canvas in a colour: lines are drawn so, and stay whole on a scaled screen.
void FillRectangle(TCanvas& canvas, int left, int top, int width, int height, TColor color);

// Repaints a control's widget and the widgets on it.
void RepaintTree(TWinControl& control);

// What screen readers are told of a control.
enum class ScreenReaderNews { Name, Description };
void TellScreenReaders(TWinControl& control, ScreenReaderNews news);

// Given to the backends: tells the user that a file could not be opened, and why.
void TellCannotOpen(const std::string& name, const std::string& reason);
