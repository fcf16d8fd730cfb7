/*
 * Turns the layer's colours and fonts into GDI values and handles, and fills rectangles with them.
 * Brushes of plain colours and fonts come from maps that only grow, so callers share the handles
 * and must not delete them.
 */
#include "platform/win32/Graphics.h"

#include "platform/Backend.h"
#include "platform/win32/Text.h"

#include <map>
#include <tuple>

COLORREF ColorRefOf(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    // The top bit marks a system colour, with its index in the low byte: 0x8000000F asks for index
    // 15.
    if (value & 0x80000000u)
        return GetSysColor(static_cast<int>(value & 0xFF));
    return value & 0xFFFFFF;
}

HBRUSH BrushOf(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    if (value & 0x80000000u)
        return GetSysColorBrush(static_cast<int>(value & 0xFF));
    static std::map<COLORREF, HBRUSH> brushes;
    // A colour not seen before gets a null entry here, so a brush that could not be made is tried
    // again at the next call.
    HBRUSH& brush = brushes[value & 0xFFFFFF];
    if (!brush)
        brush = CreateSolidBrush(value & 0xFFFFFF);
    return brush;
}

HFONT FontHandleOf(const TFont& font) {
    // The colour is the painter's business, not the font's.
    using Key = std::tuple<AnsiString, int, TFontStyles, TFontCharset>;
    static std::map<Key, HFONT> fonts;
    HFONT& handle = fonts[Key(font.Name, font.Height, font.Style, font.Charset)];
    if (!handle) {
        // The system reads the height as the design does: negative, the characters' height in pixels; positive,
        // the cell's.
        handle = CreateFontW(font.Height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                             (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                             (font.Style & fsStrikeOut) != 0, font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, ShownWide(font.Name).c_str());
    }
    return handle;
}

void FillColour(HDC dc, const RECT& rect, TColor color) { FillRect(dc, &rect, BrushOf(color)); }

void FillRectangle(TCanvas& canvas, int left, int top, int width, int height, TColor color) {
    // FillRect leaves out the right and bottom edges: left 10 and width 5 fill columns 10 to 14.
    FillColour(canvas.dc, RECT{left, top, left + width, top + height}, color);
}
