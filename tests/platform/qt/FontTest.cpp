// The design's face, "MS Sans Serif", on this desktop: what stands in for it at each scale of the screen, and
// whether the design's texts fit their controls in it.

#include "platform/Memo.h"
#include "platform/qt/QtSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

TEST(DesignFace, HintAndCaptionsFitTheirControlsAtEveryScale) {
    if (!QFile::exists("/usr/share/wine/fonts/ms_sans_serif.ttf") || !QFontDatabase::hasFamily("FreeSans"))
        GTEST_SKIP() << "fonts-wine or fonts-freefont-ttf is not installed (scripts/setup.sh installs them)";

    // The hint box as designed, with its start-up lines: 305 x 33, the hint font.
    TMemo hint(nullptr);
    hint.SetBounds(0, 0, 305, 33);
    TFont font;
    font.Color = clBlue;
    hint.SetFont(font);
    hint.SetLines({"Hint: Drag files or folders to the boxes above for fast access to ", "them!"});
    auto& edit = *static_cast<QPlainTextEdit*>(QtWidget(hint));
    edit.show();
    QCoreApplication::processEvents();
    const qreal margin = edit.document()->documentMargin();
    const qreal room = edit.viewport()->width() - 2 * margin, rows = edit.viewport()->height() - 2 * margin;

    const struct {
        qreal scale;
        const char* face;
    } cases[] = {{1, "MS Sans Serif"}, {1.5, "FreeSans"}, {2, "FreeSans"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const QFont qfont = ToQFont(font, c.scale);
        EXPECT_EQ(QFontInfo(qfont).family().toStdString(), c.face);
        const QFontMetricsF metrics(qfont);
        // A blank at the end of a line hangs beyond the wrap width.
        EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(hint.Lines()[0].c_str()).trimmed()), room);
        EXPECT_LE(2 * metrics.lineSpacing(), rows);
        // "Release", the widest caption of a 65-pixel panel in two one-pixel bevels.
        TFont button = font;
        button.Style = fsUnderline;
        EXPECT_LE(QFontMetricsF(ToQFont(button, c.scale)).horizontalAdvance("Release"), 65 - 4);
    }

    // The memo itself, at this screen's scale: the first line stays one line.
    EXPECT_EQ(edit.document()->firstBlock().layout()->lineCount(), 1);
}
