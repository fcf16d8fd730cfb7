#include "platform/win32/FontFallback.h"

#include <gtest/gtest.h>

#include <usp10.h>

#include <cstdint>
#include <string>
#include <vector>

void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "{" << run.start << ", " << run.length << ", face " << run.face << "}";
}

namespace {

// Each letter in the first face that has it, the design's first, a surrogate pair whole; what no face has stays
// in the design's face. The faces: 0 the design's (Western letters), 1 Cyrillic and digits, 2 Japanese and one
// emoji.
TEST(RunsOf, EachLetterInTheFirstFaceThatHasIt) {
    const FaceHas has = [](int face, std::wstring_view letter) -> std::optional<bool> {
        const wchar_t first = letter[0];
        switch (face) {
        case 0: return letter.size() == 1 && first < 0x100;
        case 1: return (first >= 0x400 && first < 0x500) || (first >= L'0' && first <= L'9');
        case 2: return first == 0x8868 || letter == L"\U0001F600";
        default: return std::nullopt;
        }
    };
    const struct {
        std::wstring text;
        std::vector<TextRun> runs;
    } cases[] = {
        {L"", {}},
        {L"M\u00fcll 42", {{0, 7, 0}}},
        {L"M\u00fcll \u041e\u0442\u0447\u0451\u0442", {{0, 5, 0}, {5, 5, 1}}},
        {L"\u8868.bat", {{0, 1, 2}, {1, 4, 0}}},
        {L"\U0001F600x", {{0, 2, 2}, {2, 1, 0}}},
        {L"a\U0001F4C1b", {{0, 4, 0}}},
        {L"a\xD800" L"b\xDC00", {{0, 4, 0}}},
        {L"\u0141\u00f3d\u017a", {{0, 4, 0}}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(RunsOf(each.text, has), each.runs) << "case " << (&each - cases);
}

bool FontHas(HFONT font, std::wstring_view text) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    SCRIPT_CACHE cache = nullptr;
    std::vector<WORD> glyphs(text.size());
    const HRESULT result = ScriptGetCMap(dc, &cache, text.data(), static_cast<int>(text.size()), 0, glyphs.data());
    ScriptFreeCache(&cache);
    SelectObject(dc, old);
    DeleteDC(dc);
    return result == S_OK;
}

// With the system's fonts: the design's face keeps the letters it has, and every other letter of a name in
// Latin, Cyrillic and Japanese is drawn in a face that has it (the desktop has such faces: the tests' Wine
// prefix those of Wine and of the machine, Windows its own).
TEST(FontRunsOf, NamesInAnyScriptAreDrawnWithTheirLetters) {
    const HFONT design = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                     L"MS Sans Serif");
    for (const std::wstring name : {L"M\u00fcll \u0141\u00f3d\u017a", L"\u041e\u0442\u0447\u0451\u0442.bat",
                                    L"\u8868.bat", L"Readme \u5831\u544a \u041e\u0442\u0447\u0451\u0442"}) {
        SCOPED_TRACE(testing::Message() << "name of " << name.size() << " letters");
        const std::vector<FontRun> runs = FontRunsOf(design, name);
        ASSERT_FALSE(runs.empty());
        std::size_t next = 0;
        for (const FontRun& run : runs) {
            EXPECT_EQ(run.start, next);
            next = run.start + run.length;
            const std::wstring_view letters = std::wstring_view(name).substr(run.start, run.length);
            EXPECT_TRUE(FontHas(run.font, letters)) << "run at " << run.start;
            if (run.font != design) {
                for (wchar_t letter : letters)
                    EXPECT_FALSE(FontHas(design, std::wstring_view(&letter, 1)))
                        << "letter " << static_cast<int>(letter) << " left the design's face, which has it";
            }
        }
        EXPECT_EQ(next, name.size());
    }
    DeleteObject(design);
}

// The pixels of a 160 x 20 white bitmap after `draw` drew on it in black.
template <typename Draw>
std::vector<std::uint32_t> Drawn(Draw draw) {
    const HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 160, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 160, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    draw(dc, all);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> result(pixels, pixels + 160 * 20);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result;
}

// A name is drawn in its runs' faces: one the design's face has not is drawn as the system draws it in the face
// that has it, and not as the design's face would show it.
TEST(DrawName, DrawsEachRunInItsFace) {
    const HFONT design = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                     L"MS Sans Serif");
    for (const std::wstring& name : {std::wstring(L"Readme"), std::wstring(L"\u041e\u0442\u0447\u0451\u0442")}) {
        const std::vector<FontRun> runs = FontRunsOf(design, name);
        ASSERT_EQ(runs.size(), 1u);
        const auto byTheSystem = [&](HFONT font) {
            return Drawn([&](HDC dc, RECT rect) {
                SelectObject(dc, font);
                DrawTextW(dc, name.data(), static_cast<int>(name.size()), &rect, DT_LEFT | DT_SINGLELINE);
            });
        };
        const auto byDrawName = Drawn([&](HDC dc, RECT rect) { DrawName(dc, design, name, rect, DT_LEFT); });
        EXPECT_EQ(byDrawName, byTheSystem(runs.front().font));
        if (runs.front().font != design) {
            EXPECT_NE(byDrawName, byTheSystem(design));
        }
    }
    DeleteObject(design);
}

} // namespace
