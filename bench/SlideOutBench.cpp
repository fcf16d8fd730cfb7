// The slide-out: one mouse move onto the sliver puts the launcher window at its place out of the corner
// before anything else runs. Checks that right after the move has been handled, and times the handling of
// that one move.
//
//   slideout_bench [REPETITIONS]
//
// Offscreen on a 1024 x 768 screen unless QT_QPA_PLATFORM says otherwise; on the xcb platform it also asks
// the X server, over a connection of its own, where the window is before the launcher's event loop runs
// again.
//
// The move reaches the window two ways, each timed: sent to the MainPanel widget itself, and handed to the
// window as the platform hands it a move from the X server (the toolkit finds the widget under the pointer).

#include "bench/MadeUpSettings.h"
#include "forms/MainForm.h"
#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/qt/QtSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A move of the pointer over `widget` at `at`, handled by the widget.
__attribute__((noinline)) void SendMoveToWidget(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapTo(widget->window(), at)),
                     QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A move of the pointer over `window` at `at`, handed over as the platform does with a move from the X
// server; delivered at once, without running the event loop.
__attribute__((noinline)) void SendMoveToWindow(QWindow* window, QPoint at) {
    static int timestamp = 0;
    timestamp += 20;
    qt_handleMouseEvent(window, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                        QEvent::MouseMove, Qt::NoModifier, timestamp);
}

namespace {

// The window's place as the X server has it, asked over a second connection: what another program sees.
bool ServerPlace(xcb_window_t window, int& x, int& y) {
    static xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return false;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return false;
    x = geometry->x;  // a window that bypasses the window manager is a child of the root window
    y = geometry->y;
    std::free(geometry);
    return true;
}

struct Stats {
    double median, p10, p90, min;
};

Stats StatsOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {values[n / 2], values[n / 10], values[n * 9 / 10], values.front()};
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QS_OFFSCREEN_CONFIG, 1);

    std::string pattern = (std::filesystem::temp_directory_path() / "quickshelf-slide-XXXXXX").string();
    const std::string config = mkdtemp(pattern.data());
    std::filesystem::create_directories(config + "/quickshelf");
    std::ofstream(config + "/quickshelf/qs.cfg", std::ios::binary) << EncodePages(MakePages(3, 4));
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    Application->Initialize();
    Application->CreateForm(MainForm1);
    TMainForm1& form = *MainForm1;
    form.Show();
    if (!QTest::qWaitForWindowExposed(QtWidget(form))) {
        std::fprintf(stderr, "slideout_bench: the launcher window was never shown\n");
        return 1;
    }
    QApplication::processEvents();

    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const int width = Screen->Width(), height = Screen->Height();
    const TPoint corner{width - 9, height - 9}, out{width - 319, height - 319};
    const auto place = [&form] { return TPoint{form.Left(), form.Top()}; };
    std::printf("platform %s, screen %d x %d; in the corner at (%d, %d)%s\n",
                qPrintable(QGuiApplication::platformName()), width, height, place().x, place().y,
                place() == corner ? "" : " -- NOT the corner");

    QWidget* panel = QtWidget(form.MainPanel);
    QWindow* window = QtWidget(form)->windowHandle();
    const xcb_window_t windowId = static_cast<xcb_window_t>(QtWidget(form)->winId());
    bool allOut = true;

    struct Way {
        const char* name;
        void (*send)(QWidget* panel, QWindow* window, QPoint at);
    };
    const Way ways[] = {
        {"to the MainPanel widget", [](QWidget* panel, QWindow*, QPoint at) { SendMoveToWidget(panel, at); }},
        {"to the window, as from the X server",
         [](QWidget*, QWindow* window, QPoint at) { SendMoveToWindow(window, at); }},
    };
    for (const Way& way : ways) {
        form.ReleaseBtnClick(nullptr);
        QApplication::processEvents();

        // One move, then nothing else: no event is handled between the move and the check.
        way.send(panel, window, QPoint(3, 3));
        const TPoint after = place();
        std::printf("\nmove %s: at (%d, %d) right after the move, expected (%d, %d): %s\n", way.name, after.x, after.y,
                    out.x, out.y, after == out ? "OUT" : "NOT OUT");
        allOut = allOut && after == out;
        if (x11) {
            int x = 0, y = 0;
            if (ServerPlace(windowId, x, y))
                std::printf("  the X server has it at (%d, %d) before the event loop runs again: %s\n", x, y,
                            x == out.x && y == out.y ? "out" : "still in the corner");
            QApplication::processEvents();
            if (ServerPlace(windowId, x, y))
                std::printf("  and at (%d, %d) after one turn of the event loop\n", x, y);
        }

        std::vector<double> times;
        times.reserve(static_cast<size_t>(repetitions));
        for (int i = 0; i < repetitions; ++i) {
            form.ReleaseBtnClick(nullptr);  // back to the corner
            QApplication::processEvents();
            const QPoint at(3 + (i + 1) % 2, 3);  // never the last point again: the toolkit drops such a move
            const auto start = std::chrono::steady_clock::now();
            way.send(panel, window, at);
            const auto end = std::chrono::steady_clock::now();
            if (place() != out) {
                std::printf("  repetition %d: the window did not come out\n", i);
                allOut = false;
                break;
            }
            times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        if (times.empty())
            continue;
        const Stats stats = StatsOf(times);
        std::printf("  handling one move, %zu repetitions: median %.1f us (p10 %.1f, p90 %.1f, min %.1f)\n",
                    times.size(), stats.median, stats.p10, stats.p90, stats.min);
    }
    std::printf("\n%s\n", allOut ? "the window was out right after every move" : "MISSED: a move left the window in");

    std::filesystem::remove_all(config);
    return allOut ? 0 : 1;
}
