#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/SysUtils.h"
#include "platform/win32/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Characters of several scripts, made UTF-8 one at a time, so that where each begins is known. A byte is a
// trail byte exactly where no character begins, whatever the ANSI code page: in a double-byte one the second
// byte of a character may be '|' or a backslash (表 in code page 932), which must never count as a character of its own.
TEST(IsTrailByte, TrueExactlyInsideACharacter) {
    const std::wstring sample = L"a|\\\u00e9\u00fc\u20ac\u65e5\u672c\u8868\u80fd\u30bd\u30dd\u30fc\uff76\uff85"
                                L"\u4e2d\u6587\u5f0f\uac00\u0416\u03a9\u05d0x\u7a7a\u5341|\\\U0001F4C1.";
    std::string text;
    std::vector<bool> begins;
    for (size_t i = 0; i < sample.size(); ++i) {
        const int units = IS_HIGH_SURROGATE(sample[i]) ? 2 : 1;
        char bytes[8];
        const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, &sample[i], units, bytes, sizeof bytes,
                                             nullptr, nullptr);
        ASSERT_GT(size, 0) << "character " << i;
        i += static_cast<size_t>(units - 1);
        for (int b = 0; b < size; ++b)
            begins.push_back(b == 0);
        text.append(bytes, static_cast<size_t>(size));
    }
    SCOPED_TRACE("code page " + std::to_string(GetACP()) + ", " + std::to_string(text.size()) + " bytes");
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(IsTrailByte(text, i), !begins[i]) << "byte " << i;
    EXPECT_FALSE(IsTrailByte(text, text.size()));
    EXPECT_FALSE(IsTrailByte("", 0));
}

// The backend's conversions are exact both ways: what is not whole UTF-8 or whole UTF-16 gives nothing, never a
// replacement character or a look-alike; whole texts of every script come back as they were.
TEST(Utf8AndUtf16, ExactBothWaysAndNothingForAHalfCharacter) {
    struct Case {
        const char* label;
        std::string utf8;
        std::wstring wide;
        bool whole;
    };
    const Case cases[] = {
        {"empty", "", L"", true},
        {"ASCII", "report.bat", L"report.bat", true},
        {"Latin-1", "M\xC3\xBCll", L"M\u00fcll", true},
        {"Latin Extended", "\xC5\x81\xC3\xB3\x64\xC5\xBA", L"\u0141\u00f3d\u017a", true},
        {"Cyrillic", "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82", L"\u041e\u0442\u0447\u0451\u0442", true},
        {"Japanese", "\xE8\xA1\xA8", L"\u8868", true},
        {"emoji, a surrogate pair", "\xF0\x9F\x93\x81", L"\xD83D\xDCC1", true},
        {"a lone high surrogate", "", L"bad\xD800.bat", false},
        {"a lone low surrogate", "", L"\xDC01", false},
        {"a pair the wrong way round", "", L"\xDCC1\xD83D", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto utf8 = Utf8Of(c.wide);
        ASSERT_EQ(utf8.has_value(), c.whole);
        if (!c.whole)
            continue;
        EXPECT_EQ(*utf8, c.utf8);
        EXPECT_EQ(WideOf(c.utf8), c.wide);
    }
    for (const char* broken : {"M\xFCll", "\xC3", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(WideOf(broken).has_value());
        EXPECT_NE(ShownWide(broken).find(L'\xFFFD'), std::wstring::npos);
    }
}

// A text of the settings file that is UTF-8 is taken as it is, under every code page; one that is not (an
// earlier Windows build's) is read in this system's ANSI code page, and is UTF-8 from then on.
TEST(StoredText, Utf8AsItIsOtherBytesInTheAnsiCodePage) {
    const UINT codePage = GetACP();
    if (const char* expected = std::getenv("QS_ANSI_CODE_PAGE")) {
        ASSERT_EQ(codePage, static_cast<UINT>(std::atoi(expected)));
    }
    struct Case {
        std::string stored;
        UINT codePage;  // 0: under every code page
        std::string held;
    };
    const Case cases[] = {
        {"report", 0, "report"},
        {"K\xC3\xBC" "che", 0, "K\xC3\xBC" "che"},
        {"\xE8\xA1\xA8", 0, "\xE8\xA1\xA8"},
        {"\xF0\x9F\x93\x81", 0, "\xF0\x9F\x93\x81"},
        {"M\xFCll", 1252, "M\xC3\xBCll"},
        {"M\xFCll", 1251, "M\xD1\x8Cll"},
        {"\xCE\xF2\xF7\xB8\xF2", 1251, "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82"},
        {"\x95\x5C.bat", 932, "\xE8\xA1\xA8.bat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " in code page " + std::to_string(codePage));
        const AnsiString held = StoredText(c.stored);
        EXPECT_TRUE(IsUtf8(held)) << held;
        if (c.codePage == 0 || c.codePage == codePage) {
            EXPECT_EQ(held, c.held);
        }
    }
}

}  // namespace
