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
