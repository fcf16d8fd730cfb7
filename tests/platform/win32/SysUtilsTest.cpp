#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// Characters of several scripts, made bytes of the code page in use one at a time, so that where each begins
// is known; those the code page cannot spell are left out. A byte is a trail byte exactly where no character
// begins. In a double-byte code page trail bytes take the values of lead bytes, '|' and '\', which the walk
// from the start must tell apart.
TEST(IsTrailByte, TrueExactlyInsideACharacterOfTheCodePage) {
    const std::wstring sample = L"a|\\\u00e9\u00fc\u20ac\u65e5\u672c\u8868\u80fd\u30bd\u30dd\u30fc\uff76\uff85"
                                L"\u4e2d\u6587\u5f0f\uac00\u0416\u03a9\u05d0x\u7a7a\u5341|\\";
    std::string text;
    std::vector<bool> begins;
    for (wchar_t c : sample) {
        char bytes[8];
        BOOL lossy = FALSE;  // UTF-8 takes no such question: it spells everything
        const int size =
            WideCharToMultiByte(CP_ACP, 0, &c, 1, bytes, sizeof bytes, nullptr, GetACP() == CP_UTF8 ? nullptr : &lossy);
        if (size <= 0 || lossy)
            continue;
        for (int i = 0; i < size; ++i)
            begins.push_back(i == 0);
        text.append(bytes, static_cast<size_t>(size));
    }
    SCOPED_TRACE("code page " + std::to_string(GetACP()) + ", " + std::to_string(text.size()) + " bytes");
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(IsTrailByte(text, i), !begins[i]) << "byte " << i;
    EXPECT_FALSE(IsTrailByte(text, text.size()));
    EXPECT_FALSE(IsTrailByte("", 0));
}

}  // namespace
