// The least a Qt Widgets program does to show a 320 x 320 frameless window, up to its first frame on the
// screen. With --text the window also shows the texts the launcher's first frame shows, in the launcher's face:
// the hint, "Exit", "Release", the tab names and the captions of the first page's buttons, each in a label.
// With --tick it stays, a stay-on-top window that raises itself once a second: the least such a tick costs.

#include "bench/FirstFrame.h"
#include "bench/MadeUpSettings.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTimer>

#include <cstring>

namespace {

void ShowTexts(QWidget& window) {
    // As the launcher takes its design's face: Wine's bitmap copy, added by hand, at its one size.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    QFont face(QStringLiteral("MS Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    window.setFont(face);

    const auto label = [&window](const std::string& text, int left, int top, int width, int height) {
        auto* shown = new QLabel(QString::fromStdString(text), &window);
        shown->setGeometry(left, top, width, height);
    };
    label("Hint: Drag files or folders to the boxes above for fast access to \nthem!", 8, 272, 305, 33);
    label("Exit", 8, 8, 41, 25);
    label("Release", 56, 8, 60, 25);
    const std::vector<NamedPage> pages = MakePages(3, 4);
    int left = 8;
    for (const NamedPage& page : pages) {
        label(page.name, left, 42, 60, 20);
        left += 64;
    }
    for (int slot = 0; slot < ButtonPage::kSlotCount; ++slot)
        label(pages.front().page.slots[slot].description, 16 + 144 * (slot % 2), 80 + 40 * (slot / 2), 130, 33);
}

}  // namespace

int RaiseEverySecond(QApplication& application) {
    QWidget window(nullptr,
                   Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::X11BypassWindowManagerHint);
    window.resize(320, 320);
    window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&window] {
        window.raise();
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            xcb_flush(x11->connection());
    });
    tick.start(1000);
    return application.exec();
}

int main(int argc, char** argv) {
    const std::int64_t start = MonotonicNs();
    QApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0)
        return RaiseEverySecond(application);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(320, 320);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        ShowTexts(window);
    FirstFrame frame(&window, start, [] { QApplication::quit(); });
    window.show();
    return application.exec();
}
