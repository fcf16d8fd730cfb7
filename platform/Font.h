#pragma once

#include "platform/Types.h"

#include <cstdint>

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

using TFontCharset = std::uint8_t;
#ifndef QUICKSHELF_SYSTEM_NAMES  // the Windows backend has the system's, of the same values
constexpr TFontCharset ANSI_CHARSET = 0, DEFAULT_CHARSET = 1;
#endif

// A font is a value: copying one copies it; no two controls share one.
class TFont {
public:
    AnsiString Name = "MS Sans Serif";
    int Height = -11;  // negative: character height in pixels
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    TFontCharset Charset = DEFAULT_CHARSET;

    bool operator==(const TFont&) const = default;
};
