#pragma once

#include "forms/MainForm.h"
#include "model/SettingsFile.h"
#include "platform/FileStore.h"
#include "platform/Screen.h"
#include "platform/ShellApi.h"
#include "platform/WinApi.h"
#include "platform/qt/FileOperations.h"
#include "platform/qt/QtSupport.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/TempFolder.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

inline void PrintTo(const TPoint& point, std::ostream* os) { *os << "(" << point.x << ", " << point.y << ")"; }

// A launcher window of its own for each test, with a configuration folder of its own. Nothing it opens is
// started: the requests are recorded in `started`.
class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() {
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        SetProcessStarter([this](const ProcessRequest& request) {
            started.push_back(request);
            return std::string();
        });
    }
    ~LauncherTest() override {
        form.reset();
        SetProcessStarter(nullptr);
        SaveFileOperations() = SystemFileOperations();
        SetScreenSizeForTesting(0, 0);
        ObserveSetWindowPos(nullptr);
    }

    std::string SettingsFile() const { return config.Path() + "/quickshelf/qs.cfg"; }
    std::string SettingsFolder() const { return config.Path() + "/quickshelf"; }

    TMainForm1& Start() {
        form.reset();
        form = std::make_unique<TMainForm1>(nullptr);
        return *form;
    }

    // Started and shown, as the application does, so that it takes real mouse events.
    TMainForm1& StartShown() {
        Start().Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(QtWidget(form.get())));
        return *form;
    }

    std::vector<std::string> TabNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < form->PageTabs->Tabs().Count(); ++i)
            names.push_back(form->PageTabs->Tabs().Strings(i));
        return names;
    }

    // What the pages in memory make as a settings file, in tab order.
    std::string PagesInMemory() const {
        std::vector<PageRef> order;
        for (const std::string& name : TabNames())
            order.push_back({form->pages.find(name)->first, *form->pages.at(name)});
        return EncodeSettings(order);
    }

    static QWidget* W(TWinControl* control) { return QtWidget(control); }

    ModalWatchdog watchdog;
    TempFolder config;
    std::unique_ptr<TMainForm1> form;
    std::vector<ProcessRequest> started;
};
