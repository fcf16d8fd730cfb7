#pragma once

// Inside the layer only: what each backend gives the code both backends share (platform/*.cpp).

class TForm;
struct NativeControl;

// Puts a showing stay-on-top form above the other stay-on-top windows, at once.
void PutOnTop(TForm& form);
// Lets other windows come over a stay-on-top form, at once.
void LetOthersOver(TForm& form);
// Destroys a control's widget, and with it its children's.
void DestroyNative(NativeControl* native);
