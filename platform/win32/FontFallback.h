#pragma once

// Inside the Windows backend only: names in any script drawn whole. A name is drawn in the design's face where
// that face has its letters, and its other letters in a face of the system that has them, as the desktop's own
// labels are: the design's "MS Sans Serif" has Western letters only, and the system would show a Cyrillic or
// Japanese name in it as bars.

#include "platform/win32/Win32.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// A stretch of a text in one face: `face` counts the faces tried, 0 being the design's own.
struct TextRun {
    std::size_t start;
    std::size_t length;
    int face;
    bool operator==(const TextRun&) const = default;
};

// Whether face `face` has the character `letter` (one UTF-16 unit, or a surrogate pair); nothing when there
// is no such face, the faces being asked for in order.
using FaceHas = std::function<std::optional<bool>(int face, std::wstring_view letter)>;

// The text in runs: each character in the first face that has it, the design's first; a character that no
// face has stays in the design's face. A surrogate pair is one character.
std::vector<TextRun> RunsOf(std::wstring_view text, const FaceHas& has);

// The runs of a text in a font, with the fonts they are drawn in: a single run in `font` when it has every
// letter, which is almost always.
struct FontRun {
    std::size_t start;
    std::size_t length;
    HFONT font;
};
std::vector<FontRun> FontRunsOf(HFONT font, std::wstring_view text);

// For a control that draws its text in one font (an entry): the font when it has every letter of the text, else
// the same size and style in the first face that has them all, else the font.
HFONT FontWithEvery(HFONT font, std::wstring_view text);

// The size of the text drawn as DrawName draws it.
SIZE NameExtent(HDC dc, HFONT font, std::wstring_view text);

// Draws one line of text in the font, on one baseline, clipped to the rectangle, in the device context's text
// colour and background mode. `format` takes DT_LEFT, DT_CENTER or DT_RIGHT, and DT_TOP or DT_VCENTER; an
// ampersand is shown as it is.
void DrawName(HDC dc, HFONT font, std::wstring_view text, const RECT& rect, UINT format);
