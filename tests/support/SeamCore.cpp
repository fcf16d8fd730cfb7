// The seam's watchers and the steps made of steps, the same on every backend (see SeamCore.h).

#include "tests/support/SeamCore.h"

#include <gtest/gtest.h>

#include <chrono>

namespace seam {

Step Meanwhile(std::function<void()> look) {
    return [look](UpWindow&) { look(); };
}

Step InTurn(std::vector<Step> steps) {
    return [steps](UpWindow& up) {
        for (const Step& step : steps) {
            if (!StillUp(up))
                return;  // a step before closed it, or failed and closed it
            step(up);
        }
    };
}

struct ScriptedUser::Watch {
    std::vector<Step> steps;
    std::size_t next = 0;
    UpWindow last{};
    Looking looking{5, [this] { Look(); }};

    void Look() {
        UpWindow up = WaitingNow();
        if (!SameWindow(up, last) || !StillUp(last))
            last = {};  // the one handled has gone: the next one may be the same window shown again
        if (!StillUp(up) || SameWindow(up, last) || next >= steps.size())
            return;
        last = up;
        steps[next++](up);
        if (::testing::Test::HasFatalFailure())
            Dismiss(up);  // a step that failed must not leave the test waiting in a modal loop
    }
};

ScriptedUser::ScriptedUser(std::vector<Step> steps) : watch_(std::make_unique<Watch>()) {
    watch_->steps = std::move(steps);
}
ScriptedUser::~ScriptedUser() = default;
std::size_t ScriptedUser::StepsDone() const { return watch_->next; }
bool ScriptedUser::Finished() const { return watch_->next == watch_->steps.size(); }

struct BoxWatcher::Watch {
    int button;
    std::vector<BoxSeen> seen;
    UpWindow last{};
    Looking looking{5, [this] { Look(); }};

    explicit Watch(int answer) : button(answer) {}

    void Look() {
        UpWindow up = WaitingNow();
        if (!SameWindow(up, last) || !StillUp(last))
            last = {};
        if (!StillUp(up) || SameWindow(up, last) || !IsMessageBox(up))
            return;
        last = up;
        BoxSeen what;
        Answer(button, &what)(up);
        seen.push_back(what);
    }
};

BoxWatcher::BoxWatcher(int button) : watch_(std::make_unique<Watch>(button)) {}
BoxWatcher::~BoxWatcher() = default;
const std::vector<BoxSeen>& BoxWatcher::Seen() const { return watch_->seen; }

struct ModalWatchdog::Watch {
    std::chrono::milliseconds patience;
    UpWindow watched{};
    std::chrono::steady_clock::time_point since;
    Looking looking{250, [this] { Look(); }};

    explicit Watch(int patienceMs) : patience(patienceMs) {}

    void Look() {
        const UpWindow up = WaitingNow();
        if (!SameWindow(up, watched)) {
            watched = up;
            since = std::chrono::steady_clock::now();
            return;
        }
        if (!StillUp(up) || std::chrono::steady_clock::now() - since < patience)
            return;
        ADD_FAILURE() << "a " << Describe(up) << " was left waiting for an answer";
        Dismiss(up);
        watched = {};
    }
};

ModalWatchdog::ModalWatchdog(int patienceMs) : watch_(std::make_unique<Watch>(patienceMs)) {}
ModalWatchdog::~ModalWatchdog() = default;

}  // namespace seam
