#pragma once

#include "forms/MainForm.h"
#include "model/SettingsFile.h"
#include "platform/Screen.h"
#include "platform/ShellApi.h"
#include "platform/SysUtils.h"
#include "platform/WinApi.h"
#include "tests/support/Seam.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>

inline void PrintTo(const TPoint& point, std::ostream* os) { *os << "(" << point.x << ", " << point.y << ")"; }

// A launcher window of its own for each test, with a settings folder of its own. Nothing it opens is started:
// the requests are recorded in `started`.
class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() : settingsFolder_(seam::PutSettingsFolderIn(config.Path())) {
        SetProcessStarter([this](const ProcessRequest& request) {
            started.push_back(request);
            return std::string();
        });
    }
    ~LauncherTest() override {
        form.reset();
        SetProcessStarter(nullptr);
        SetScreenSizeForTesting(0, 0);
        ObserveSetWindowPos(nullptr);
    }

    const std::string& SettingsFolder() const { return settingsFolder_; }
    std::string SettingsFile() const { return settingsFolder_ + PathDelim + "qs.cfg"; }
    // A path inside the test's own folder, the names joined by the system's separator.
    std::string InTestFolder(std::initializer_list<std::string> names) const {
        std::string path = config.Path();
        for (const std::string& name : names)
            path += PathDelim + name;
        return path;
    }

    TMainForm1& Start() {
        form.reset();
        form = std::make_unique<TMainForm1>(nullptr);
        return *form;
    }

    // Started and shown, as the application does, so that it takes real mouse events.
    TMainForm1& StartShown() {
        Start();
        EXPECT_TRUE(seam::ShowAndWait(*form));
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

    seam::ModalWatchdog watchdog;
    TempFolder config;
    std::unique_ptr<TMainForm1> form;
    std::vector<ProcessRequest> started;

private:
    std::string settingsFolder_;
};
