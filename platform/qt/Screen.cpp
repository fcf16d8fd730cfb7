/*
 * Answers the forms' questions about screens in coordinates that start at the primary screen's
 * top-left corner. The primary geometry is read afresh on each call through one helper, where a
 * test size can replace the real one. Change notices start only with WatchScreens, which needs the
 * application object.
 */
#include "platform/Screen.h"

#include "platform/WinApi.h"
#include "platform/qt/QtSupport.h"

#include <QGuiApplication>
#include <QScreen>

TScreen* Screen = new TScreen;

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

static QSize testSize;

void SetScreenSizeForTesting(int width, int height) { testSize = QSize(width, height); }

static QRect PrimaryGeometry() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    QRect geometry = primary ? primary->geometry() : QRect();
    // A default QSize is (-1, -1), hence empty: the real size stands until both test sides are
    // above zero.
    if (!testSize.isEmpty())
        geometry.setSize(testSize);
    return geometry;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return PrimaryGeometry().width();
    case SM_CYSCREEN:
        return PrimaryGeometry().height();
    default:
        return 0;
    }
}

TPoint ScreenOrigin() {
    const QRect geometry = PrimaryGeometry();
    return {geometry.x(), geometry.y()};
}

TRect TScreen::MonitorRectAt(TPoint point) const {
    const TPoint origin = ScreenOrigin();
    const QPoint at(origin.x + point.x, origin.y + point.y);
    QRect bounds = PrimaryGeometry();
    // The primary screen is skipped because bounds already holds it, test size included; a point
    // on no screen keeps it.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen() && screen->geometry().contains(at))
            bounds = screen->geometry();
    // QRect's right() is left + width - 1, so adding 1 makes the edge exclusive: 1920 wide at
    // 1920, origin 0, gives 1920 to 3840.
    return {bounds.left() - origin.x, bounds.top() - origin.y, bounds.right() + 1 - origin.x,
            bounds.bottom() + 1 - origin.y};
}

// The desktop tells of a new primary screen, and of each screen's new size or place; only the primary one's
// counts, whichever screen that is by then.
void WatchScreens() {
    auto* application = qGuiApp;
    const auto changed = [] { Fire(Screen->OnChange, Screen); };
    const auto follow = [changed](QScreen* screen) {
        // With screen as context, the connection ends when that screen is destroyed.
        QObject::connect(screen, &QScreen::geometryChanged, screen, [screen, changed] {
            if (screen == QGuiApplication::primaryScreen())
                changed();
        });
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    QObject::connect(application, &QGuiApplication::screenAdded, application, follow);
    QObject::connect(application, &QGuiApplication::primaryScreenChanged, application, changed);
}
