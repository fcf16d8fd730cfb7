// The window in its corner and out of it, the one-second pull-up, "Release" and "Exit".

#include "forms/MainForm.h"

#include "platform/Screen.h"
#include "platform/WinApi.h"

namespace {
constexpr int kCornerOffset = 9;     // only a 9 x 9 sliver shows
constexpr int kSlidOutOffset = 319;  // all but the last pixel column and row
}  // namespace

void TMainForm1::PlaceAt(int offset) {
    SetBounds(Screen->Width() - offset, Screen->Height() - offset, Width(), Height());
}

void TMainForm1::SlideOut() {
    if (slidOut)
        return;
    slidOut = true;
    PlaceAt(kSlidOutOffset);
}

void TMainForm1::SendBack() {
    if (slidOut) {
        slidOut = false;
        PlaceAt(kCornerOffset);
    }
    // Nothing in the corner is for the keys: whatever sent it back, they go to the window that had them.
    GiveKeyboardBack();
}

void TMainForm1::MainPanelMouseMove(TObject*, TShiftState, int, int) { SlideOut(); }

void TMainForm1::ExitBtnClick(TObject*) { Close(); }

void TMainForm1::ReleaseBtnClick(TObject*) {
    SendBack();
    HintBox->SetText("Hint: Right click the boxes to modify them!");
}

void TMainForm1::Summon() {
    SlideOut();
    ExecBtn1->SetFocus();
    TakeKeyboard();
    SetFocusCues(true);  // summoned by a shortcut or a command: the person is at the keyboard
}

void TMainForm1::PullUpTimer(TObject*) {
    if (keepOnTop)
        SetWindowPos(Application->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    KeepPlace();
    // A settings file that another program wrote while the user was busy is shown once they are done.
    if (outsideChangeWaiting_ && !UserBusy())
        SettingsWatchChange(SettingsWatch);
}

// The desktop tells at once; the tick is the net for a change it did not tell.
void TMainForm1::ScreenChange(TObject*) { KeepPlace(); }

void TMainForm1::KeepPlace() {
    // Something moved the window, or the screen changed its size or place: back to where its state says.
    const int offset = slidOut ? kSlidOutOffset : kCornerOffset;
    if (Left() != Screen->Width() - offset || Top() != Screen->Height() - offset)
        PlaceAt(offset);
}
