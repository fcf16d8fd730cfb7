// The launcher with many tabs: how long start-up's reading and showing takes, and each tab command once the
// window is up, for one tab count.
//
//   tabs_bench [TABS] [REPETITIONS]            (default 8000 tabs, 5 repetitions of each command)
//
// Offscreen on a 1024 x 768 screen unless QT_QPA_PLATFORM says otherwise. The settings file holds TABS pages of
// four bound buttons each. Each command is timed as the user meets it, from the key, click or answer to the
// window painted again (the event loop has run dry), saving included where the command saves:
//   choose   Right on the tab row, which has the keyboard: the next tab and its page
//   add      "New Tab...", a name typed, Enter: a tab at the end (not saved)
//   rename   "Rename Tab..", a letter typed, Enter: renamed and saved
//   remove   "Remove Tab", Yes: the current tab gone, the first one shown, saved

#include "bench/MadeUpSettings.h"
#include "forms/MainForm.h"
#include "platform/Application.h"
#include "platform/qt/QtSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Until nothing is left to do: posted events, layouts and paints.
void RunDry() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The user's answer to the popup or box that the command is about to show: typed text and Enter into the entry
// popup, or Yes in a message box.
void AnswerNextModal(const QString& typed) {
    QTimer::singleShot(0, [typed] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Yes)->click();
            return;
        }
        if (!modal)
            return;
        QWidget* entry = QtWidget(MainForm1->queryForm->QueryEntry);
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Return);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const int tabs = argc > 1 ? std::atoi(argv[1]) : 8000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 5;
    if (tabs < 2 || repetitions < 1) {
        std::fprintf(stderr, "usage: tabs_bench [TABS (2 or more)] [REPETITIONS]\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QS_OFFSCREEN_CONFIG, 1);
    // The offscreen platform says of every raise that it has none; the figures are what this program prints.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg || !message.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    std::string pattern = (std::filesystem::temp_directory_path() / "quickshelf-tabs-XXXXXX").string();
    const std::string config = mkdtemp(pattern.data());
    std::filesystem::create_directories(config + "/quickshelf");
    std::ofstream(config + "/quickshelf/qs.cfg", std::ios::binary) << EncodePages(MakePages(tabs, 4));
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    Application->Initialize();
    const Clock::time_point start = Clock::now();
    Application->CreateForm(MainForm1);
    const double created = MsSince(start);
    TMainForm1& form = *MainForm1;
    form.Show();
    if (!QTest::qWaitForWindowExposed(QtWidget(form))) {
        std::fprintf(stderr, "tabs_bench: the launcher window was never shown\n");
        return 1;
    }
    RunDry();
    const double shown = MsSince(start);
    std::printf("platform %s, %d tabs: form created (settings read, tabs added) %.1f ms, shown and painted %.1f ms\n",
                qPrintable(QGuiApplication::platformName()), form.PageTabs->Tabs().Count(), created, shown);

    form.SlideOut();
    QWidget* row = QtWidget(form.PageTabs);
    row->setFocus();
    RunDry();

    struct Command {
        const char* name;
        std::function<void(int)> run;
        std::vector<double> ms;
    };
    std::vector<Command> commands = {
        {"choose", [row](int) { QTest::keyClick(row, Qt::Key_Right); }, {}},
        {"add",
         [&form](int i) {
             AnswerNextModal(QString("Added %1").arg(i));
             form.NewTab1Click(nullptr);
         },
         {}},
        {"rename",
         [&form](int) {
             AnswerNextModal("r");
             form.RenameTab1Click(nullptr);
         },
         {}},
        {"remove",
         [&form](int) {
             AnswerNextModal({});
             form.RemoveTab1Click(nullptr);
         },
         {}},
    };
    bool sound = true;
    for (int i = 0; i < repetitions; ++i) {
        for (Command& command : commands) {
            const int count = form.PageTabs->Tabs().Count();
            const int index = form.PageTabs->TabIndex();
            const Clock::time_point at = Clock::now();
            command.run(i);
            RunDry();
            command.ms.push_back(MsSince(at));
            // Each did what it says, or its time means nothing.
            const int counted = form.PageTabs->Tabs().Count();
            const bool did = command.name == std::string("choose")   ? form.PageTabs->TabIndex() == index + 1
                             : command.name == std::string("add")    ? counted == count + 1
                             : command.name == std::string("rename") ? counted == count
                                                                     : counted == count - 1;
            if (!did) {
                std::printf("%s did not do its work (tabs %d -> %d, selected %d -> %d)\n", command.name, count, counted,
                            index, form.PageTabs->TabIndex());
                sound = false;
            }
        }
        QTest::keyClick(row, Qt::Key_Right);  // away from the first tab, which the removal left selected
        RunDry();
    }

    std::printf("%-8s %10s %10s %10s   (ms, %d repetitions)\n", "command", "median", "min", "max", repetitions);
    for (Command& command : commands) {
        std::sort(command.ms.begin(), command.ms.end());
        std::printf("%-8s %10.2f %10.2f %10.2f\n", command.name, command.ms[command.ms.size() / 2], command.ms.front(),
                    command.ms.back());
    }
    std::filesystem::remove_all(config);
    return sound ? 0 : 1;
}
