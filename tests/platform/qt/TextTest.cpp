// Texts as the forms hold them (bytes, UTF-8 where they come from this system) and as the toolkit shows them.

#include "platform/SysUtils.h"
#include "platform/qt/QtSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, WhatIsUtf8AndHowTheRestIsShown) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
        std::u16string shown;
    };
    // Bytes that are not UTF-8 as a whole are shown one by one as Windows-1252. In the row past
    // U+10FFFF, F4 gives U+00F4, 90 has no character there and gives U+FFFD, and each 80 gives the
    // euro sign. The literal with "K" is split before "che" because the hex escape would take the
    // c as a further digit.
    const Case cases[] = {
        {"ASCII", "Main", true, u"Main"},
        {"UTF-8 of three scripts and an emoji", "K\xC3\xBC" "che \xD0\x9E\xE8\xA1\xA8\xF0\x9F\x93\x81", true,
         u"K\u00FCche \u041E\u8868\U0001F4C1"},
        {"Windows-1252 of an earlier build", "M\xFCll \x80 \x93q\x94", false, u"M\u00FCll \u20AC \u201Cq\u201D"},
        {"an overlong slash", "a\xC0\xAF", false, u"a\u00C0\u00AF"},
        {"a surrogate", "\xED\xA0\x80", false, u"\u00ED\u00A0\u20AC"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, u"\u00F4\uFFFD\u20AC\u20AC"},
        {"cut inside a character", "caf\xC3", false, u"caf\u00C3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsUtf8(c.bytes), c.utf8);
        EXPECT_EQ(ToQString(c.bytes), QString::fromStdU16String(c.shown));
        EXPECT_EQ(StoredText(c.bytes), c.bytes) << "the bytes are kept";
    }
}

}  // namespace
