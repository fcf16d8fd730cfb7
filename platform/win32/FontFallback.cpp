#include "platform/win32/FontFallback.h"

#include <usp10.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

std::vector<TextRun> RunsOf(std::wstring_view text, const FaceHas& has) {
    std::vector<TextRun> runs;
    for (std::size_t at = 0; at < text.size();) {
        const bool pair = IS_HIGH_SURROGATE(text[at]) && at + 1 < text.size() && IS_LOW_SURROGATE(text[at + 1]);
        const std::size_t length = pair ? 2 : 1;
        const std::wstring_view letter = text.substr(at, length);
        int chosen = 0;
        for (int face = 0;; ++face) {
            const std::optional<bool> found = has(face, letter);
            if (!found)
                break;
            if (*found) {
                chosen = face;
                break;
            }
        }
        if (!runs.empty() && runs.back().face == chosen)
            runs.back().length += length;
        else
            runs.push_back({at, length, chosen});
        at += length;
    }
    return runs;
}

namespace {

// Faces with many scripts that a desktop has, the desktop's own first; then every other face it has.
std::vector<std::wstring>& FallbackFaces() {
    static std::vector<std::wstring> faces = [] {
        std::vector<std::wstring> result;
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            result.emplace_back(metrics.lfMessageFont.lfFaceName);
        for (const wchar_t* face :
             {L"Segoe UI", L"Tahoma", L"Microsoft Sans Serif", L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic",
              L"Microsoft YaHei UI", L"Microsoft JhengHei UI", L"Malgun Gothic", L"Nirmala UI", L"Leelawadee UI",
              L"Ebrima", L"Gadugi", L"Segoe UI Historic", L"Segoe UI Symbol", L"Segoe UI Emoji",
              L"Arial Unicode MS"})
            result.emplace_back(face);
        return result;
    }();
    return faces;
}

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM) {
    // Faces for vertical writing ("@...") and raster faces have no letters to lend.
    if (font->lfFaceName[0] != L'@' && (type & TRUETYPE_FONTTYPE)) {
        auto& faces = FallbackFaces();
        if (std::find(faces.begin(), faces.end(), font->lfFaceName) == faces.end())
            faces.emplace_back(font->lfFaceName);
    }
    return 1;
}

// Every face family of the system, asked for once, when a letter is in none of the faces above.
void AddEveryFace(HDC dc) {
    static bool added = false;
    if (added)
        return;
    added = true;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &wanted, AddFace, 0, 0);
}

// A device context of our own to ask fonts what they have, so that the painter's keeps its font.
HDC AskingContext() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// What the program asked of a font, which names it in the caches below: a handle may be freed and its value given
// to another font later.
std::string KeyOf(HFONT font) {
    LOGFONTW asked{};
    GetObjectW(font, sizeof asked, &asked);
    const std::size_t nameEnd = std::wstring_view(asked.lfFaceName, LF_FACESIZE).find(L'\0');
    if (nameEnd != std::wstring_view::npos)
        std::fill(asked.lfFaceName + nameEnd, asked.lfFaceName + LF_FACESIZE, L'\0');
    return {reinterpret_cast<const char*>(&asked), sizeof asked};
}

// Whether the font has every character of the text (a surrogate pair being one).
bool Has(HFONT font, std::wstring_view text) {
    static std::map<std::string, SCRIPT_CACHE> caches;
    const HDC dc = AskingContext();
    const HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    const HRESULT result = ScriptGetCMap(dc, &caches[KeyOf(font)], text.data(), static_cast<int>(text.size()), 0,
                                         glyphs.data());
    SelectObject(dc, old);
    return result == S_OK;
}

// The design font's size and style in another face; nothing when the system has no such face and would
// give another in its place.
HFONT FallbackFont(HFONT design, int index) {
    static std::map<std::pair<std::string, int>, HFONT> fonts;
    const auto key = std::make_pair(KeyOf(design), index);
    const auto known = fonts.find(key);
    if (known != fonts.end())
        return known->second;
    LOGFONTW font{};
    GetObjectW(design, sizeof font, &font);
    const std::wstring& face = FallbackFaces()[static_cast<std::size_t>(index)];
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    font.lfCharSet = DEFAULT_CHARSET;
    HFONT made = CreateFontIndirectW(&font);
    const HDC dc = AskingContext();
    const HGDIOBJ old = SelectObject(dc, made);
    wchar_t given[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, given);
    SelectObject(dc, old);
    if (lstrcmpiW(given, face.c_str()) != 0) {
        DeleteObject(made);
        made = nullptr;
    }
    fonts[key] = made;
    return made;
}

// The font of face `face` among the design's and its fallbacks; nothing when there is no such face. An
// absent face is one that has no letters.
std::optional<HFONT> FaceFont(HFONT design, int face) {
    if (face == 0)
        return design;
    const auto index = static_cast<std::size_t>(face - 1);
    if (index >= FallbackFaces().size())
        AddEveryFace(AskingContext());
    if (index >= FallbackFaces().size())
        return std::nullopt;
    return FallbackFont(design, face - 1);
}

} // namespace

std::vector<FontRun> FontRunsOf(HFONT font, std::wstring_view text) {
    if (text.empty() || Has(font, text))
        return {{0, text.size(), font}};
    static std::map<std::tuple<std::string, int, std::wstring>, bool> known;
    const std::string fontKey = KeyOf(font);
    const FaceHas has = [&](int face, std::wstring_view letter) -> std::optional<bool> {
        const std::optional<HFONT> made = FaceFont(font, face);
        if (!made)
            return std::nullopt;
        if (!*made)
            return false;
        const auto key = std::make_tuple(fontKey, face, std::wstring(letter));
        const auto found = known.find(key);
        if (found != known.end())
            return found->second;
        return known[key] = Has(*made, letter);
    };
    std::vector<FontRun> runs;
    for (const TextRun& run : RunsOf(text, has))
        runs.push_back({run.start, run.length, *FaceFont(font, run.face)});
    return runs;
}

HFONT FontWithEvery(HFONT font, std::wstring_view text) {
    if (text.empty() || Has(font, text))
        return font;
    for (int face = 1;; ++face) {
        const std::optional<HFONT> made = FaceFont(font, face);
        if (!made)
            return font;
        if (*made && Has(*made, text))
            return *made;
    }
}

namespace {

struct Measured {
    FontRun run;
    SIZE size;
    TEXTMETRICW metrics;
};

std::vector<Measured> MeasuredRuns(HDC dc, HFONT font, std::wstring_view text) {
    std::vector<Measured> measured;
    const HGDIOBJ old = SelectObject(dc, font);
    for (const FontRun& run : FontRunsOf(font, text)) {
        Measured each{run, {}, {}};
        SelectObject(dc, run.font);
        GetTextExtentPoint32W(dc, text.data() + run.start, static_cast<int>(run.length), &each.size);
        GetTextMetricsW(dc, &each.metrics);
        measured.push_back(each);
    }
    SelectObject(dc, old);
    return measured;
}

} // namespace

SIZE NameExtent(HDC dc, HFONT font, std::wstring_view text) {
    SIZE total{0, 0};
    for (const Measured& each : MeasuredRuns(dc, font, text)) {
        total.cx += each.size.cx;
        total.cy = std::max(total.cy, each.size.cy);
    }
    return total;
}

void DrawName(HDC dc, HFONT font, std::wstring_view text, const RECT& rect, UINT format) {
    const HGDIOBJ old = SelectObject(dc, font);
    const std::vector<Measured> runs = MeasuredRuns(dc, font, text);
    if (runs.size() <= 1) {
        // One face has every letter, almost always the design's: drawn as the system draws a label.
        if (!runs.empty())
            SelectObject(dc, runs.front().run.font);
        RECT place = rect;
        DrawTextW(dc, text.data(), static_cast<int>(text.size()), &place, format | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        return;
    }
    int width = 0, ascent = 0, descent = 0;
    for (const Measured& each : runs) {
        width += each.size.cx;
        ascent = std::max(ascent, static_cast<int>(each.metrics.tmAscent));
        descent = std::max(descent, static_cast<int>(each.metrics.tmDescent));
    }
    int x = rect.left;
    if (format & DT_CENTER)
        x = rect.left + (rect.right - rect.left - width) / 2;
    else if (format & DT_RIGHT)
        x = rect.right - width;
    int top = rect.top;
    if (format & DT_VCENTER)
        top = rect.top + (rect.bottom - rect.top - (ascent + descent)) / 2;
    const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    for (const Measured& each : runs) {
        SelectObject(dc, each.run.font);
        ExtTextOutW(dc, x, top + ascent, ETO_CLIPPED, &rect, text.data() + each.run.start,
                    static_cast<UINT>(each.run.length), nullptr);
        x += each.size.cx;
    }
    SetTextAlign(dc, oldAlign);
    SelectObject(dc, old);
}
