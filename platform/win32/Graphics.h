#pragma once

// Inside the Windows backend only: the layer's colours and fonts as the system's brushes and fonts.

#include "platform/win32/Win32.h"

#include "platform/Font.h"

// Where a control without a window of its own draws: the device context of its parent's painting, with the
// origin at the control's top-left corner and clipped to it.
struct TCanvas {
    HDC dc;
};

// 0x00BBGGRR is the system's own form; a system colour is the system's colour of that index now.
COLORREF ColorRefOf(TColor color);
// A brush of the colour, kept for the program's lifetime (a system colour's is the system's).
HBRUSH BrushOf(TColor color);
// The font, made once for each name, height, style and character set the program asks for, and kept.
HFONT FontHandleOf(const TFont& font);

// Fills a rectangle of the device context with a colour.
void FillColour(HDC dc, const RECT& rect, TColor color);

// Nothing that is drawn on the device context can show: the window is wholly covered or off the screen (as the
// launcher's controls are in its corner). It is painted again when a part of it comes into sight.
inline bool NothingShows(HDC dc) {
    RECT box;
    return GetClipBox(dc, &box) == NULLREGION;
}
