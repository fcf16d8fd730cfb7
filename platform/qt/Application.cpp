#include "platform/Application.h"

#include "platform/Form.h"
#include "platform/WinApi.h"
#include "platform/qt/Environment.h"
#include "platform/qt/OwnedDialog.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/X11.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>
#include <iostream>

struct NativeApplication : QApplication {
    using QApplication::QApplication;
};

TApplication* Application = new TApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { DestroyComponents(); }

static bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void TApplication::Initialize() {
    if (native_)
        return;
    static const char* const kHowToRun =
        "Start Quickshelf in a desktop session, or under a virtual X server: xvfb-run -a quickshelf";
    // The launcher places its own window, which only X11 allows: on a Wayland session it runs on XWayland. The
    // choice is told to the toolkit, not put in the environment, which the programs it starts inherit.
    std::string platform = IsSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    static char platformOption[] = "-platform";
    static char xcb[] = "xcb";
    static char name[] = "quickshelf";
    static char* argv[] = {name, nullptr, nullptr, nullptr};  // the toolkit keeps them for its lifetime
    static int argc;
    argc = 1;
    if (platform.empty()) {
        if (IsSet("DISPLAY")) {
            platform = "xcb";
            argv[argc++] = platformOption;
            argv[argc++] = xcb;
        } else if (!IsSet("WAYLAND_DISPLAY")) {
            throw Exception(std::string("There is no display to show the launcher on: DISPLAY is not set.\n") +
                            kHowToRun);
        }
    }
    if (platform.rfind("xcb", 0) == 0) {
        const std::string reason = ProbeX11Display();
        if (!reason.empty())
            throw Exception("Quickshelf cannot show its window: " + reason + ".\n" + kHowToRun);
    }
    // The toolkit looks at the desktop's accessibility switch only as it starts, so a screen reader turned on after
    // the launcher (started at login) would never hear it. Like the desktop's other toolkits, it is on the
    // accessibility bus whenever there is one.
    SetForLauncherOnly("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    native_ = std::make_unique<NativeApplication>(argc, argv);
    CloseX11Probe();
    // Boxes, menus and dialogs speak in the forms' face, as on the first desktop; and no control lays out its
    // first text in a face nothing shows (the desktop's sans would be loaded for it alone).
    QApplication::setFont(ToQFont(TFont{}));
    // The program ends when its main form closes, not when some last window does.
    QApplication::setQuitOnLastWindowClosed(false);
    WatchScreens();
}

void TApplication::Run() {
    if (mainForm_ && native_) {
        mainForm_->Show();
        native_->exec();
    }
    mainForm_ = nullptr;
    DestroyComponents();
}

void TApplication::Terminate() {
    if (native_)
        native_->quit();
}

void TApplication::ShowException(const std::exception& error) {
    if (!native_) {
        std::cerr << (title_.empty() ? "quickshelf" : title_) << ": " << error.what() << std::endl;
        return;
    }
    MessageBox(error.what(), title_, MB_OK | MB_ICONHAND);
}

static QMessageBox::Icon IconOf(int flags) {
    switch (flags & 0xF0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, int flags) {
    OwnedDialog<QMessageBox> box(IconOf(flags), ToQString(caption), ToQString(text));
    // Names in a message are the user's (tabs, files): shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    for (const Choice& choice : choices)
        box.addButton(choice.button);

    box.Run();

    int answer = IDCANCEL;
    for (const Choice& choice : choices)
        if (box.clickedButton() == box.button(choice.button))
            answer = choice.answer;
    return answer;
}
