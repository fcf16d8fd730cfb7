#pragma once

#include "forms/QueryForm.h"
#include "model/ButtonPage.h"
#include "platform/Application.h"
#include "platform/Bevel.h"
#include "platform/ColorDialog.h"
#include "platform/FileWatch.h"
#include "platform/FontDialog.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Memo.h"
#include "platform/Menus.h"
#include "platform/OpenDialog.h"
#include "platform/Panel.h"
#include "platform/TabControl.h"
#include "platform/Timer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FileRead;
struct ReadPage;

// Where every page and button is kept.
inline constexpr char kSettingsPath[] = "c:\\qs.cfg";

// The launcher window: a tab row over ten launch buttons, waiting in the bottom-right corner of the screen.
class TMainForm1 : public TForm {
public:
    explicit TMainForm1(TComponent* Owner);
    ~TMainForm1() override;

    // The design.
    TPanel* MainPanel;
    TPanel* Panel2;
    TPanel* ExitBtn;
    TPanel* ReleaseBtn;
    TBevel* Bevel1;
    TTabControl* PageTabs;
    TImage* Image1;
    TImage* Image2;
    TImage* Image3;
    TImage* Image4;
    TImage* Image5;
    TImage* Image6;
    TImage* Image7;
    TImage* Image8;
    TImage* Image9;
    TImage* Image10;
    TPanel* ExecBtn1;
    TPanel* ExecBtn2;
    TPanel* ExecBtn3;
    TPanel* ExecBtn4;
    TPanel* ExecBtn5;
    TPanel* ExecBtn6;
    TPanel* ExecBtn7;
    TPanel* ExecBtn8;
    TPanel* ExecBtn9;
    TPanel* ExecBtn10;
    TMemo* HintBox;
    TPopupMenu* ExecBtnPopup;
    TMenuItem* EditDescription1;
    TMenuItem* ChooseFile1;
    TMenuItem* ChooseColor1;
    TMenuItem* ChooseFont1;
    TMenuItem* EditCommand1;
    TMenuItem* Clear1;
    TPopupMenu* TabsPopup;
    TMenuItem* NewTab1;
    TMenuItem* RenameTab1;
    TMenuItem* RemoveTab1;
    TOpenDialog* OpenDialog1;
    TColorDialog* ColorDialog1;
    TFontDialog* FontDialog1;
    TTimer* PullUp;
    TFileWatch* SettingsWatch;  // other programs' changes to the settings file

    bool slidOut = false;
    bool keepOnTop = true;
    TPanel* menuButton = nullptr;                             // the launch button last right-clicked
    std::map<AnsiString, std::unique_ptr<ButtonPage>> pages;  // every page by its tab's name
    std::vector<TPanel*> buttons = std::vector<TPanel*>(10);  // the launch button of each slot
    std::map<TPanel*, int> buttonSlots;                       // the slot of each launch button
    ButtonPage* currentPage = nullptr;                        // the page on display
    const TFont* defaultFont = nullptr;                       // the font of "Exit", for buttons without one
    TQueryForm1* queryForm = nullptr;                         // the entry popup of the commands

    // A new empty page with its tab at the end of the row; nothing when the name is taken.
    void AddPage(const AnsiString& name);
    // Takes the page and its tab away; the first tab becomes the selected one and its page current.
    void RemovePage(const AnsiString& name);
    // Shows the current page's ten records on the launch buttons.
    void ShowPage();
    // Shows one record of the current page on its launch button.
    void ShowButton(int slot);

    void LoadSettings(const AnsiString& path);
    // Writes the pages in memory, on the newest settings: what another program wrote meanwhile is taken in
    // first.
    void SaveSettings(const AnsiString& path);
    // A change of the user's, made on the newest settings and saved at once. While the file is locked against
    // other launchers, what another program wrote meanwhile is taken in, then `change` runs on the pages as they
    // are now. It returns false when the change no longer applies (a tab removed meanwhile), with the reason for
    // the user in `why` (empty: nothing to say); nothing is saved then.
    using SettingsChange = std::function<bool(AnsiString& why)>;
    void SaveChange(const AnsiString& path, const SettingsChange& change);
    // Shows the settings file when another program wrote a whole new one since the launcher last read or wrote
    // it: its pages and tabs, the tab on display kept by its name. A file that is damaged, half written, gone or
    // the launcher's own is not taken. False when nothing was taken.
    bool TakeInSettings(const FileRead& file);

    // Out of the corner in one step, and back.
    void SlideOut();
    void SendBack();
    // Out, with the keyboard: a later start of the program asked for the launcher.
    void Summon();

    // What a screen reader calls an unbound button without a caption: its number, counted as the slots are read.
    static AnsiString EmptyButtonName(int slot) { return "Empty button " + std::to_string(slot + 1); }

    // The slot of the drop target under a client point, or -1.
    int SlotAt(TPoint point) const;
    // A button's text made from a path: the last name, at most 40 bytes (never half a character), without a
    // three-letter extension; a path without a separator (PathDelim) stays whole.
    static AnsiString DescriptionFromPath(const AnsiString& path);

    // Events.
    void PageTabsChange(TObject* Sender);
    void MainPanelMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ExitBtnClick(TObject* Sender);
    void ReleaseBtnClick(TObject* Sender);
    void PullUpTimer(TObject* Sender);
    void ScreenChange(TObject* Sender);
    void SettingsWatchChange(TObject* Sender);
    void ExecBtn1Click(TObject* Sender);
    void ExecBtn1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ExecBtn1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PageTabsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void NewTab1Click(TObject* Sender);
    void RenameTab1Click(TObject* Sender);
    void RemoveTab1Click(TObject* Sender);
    void EditDescription1Click(TObject* Sender);
    void ChooseFile1Click(TObject* Sender);
    void ChooseColor1Click(TObject* Sender);
    void ChooseFont1Click(TObject* Sender);
    void EditCommand1Click(TObject* Sender);
    void Clear1Click(TObject* Sender);
    // The keys of a person without a mouse, anywhere in the window.
    void FormKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);

    // Files dropped from the file manager arrive as a message; every other message goes on as usual.
    void Dispatch(TMessage& message) override;
    // Only the launch buttons take files.
    bool DropTargetAt(TPoint point) const override { return SlotAt(point) != -1; }

private:
    void CreateDesign();
    void AddItem(TPopupMenu* menu, TMenuItem* TMainForm1::*item, const char* caption,
                 void (TMainForm1::*handler)(TObject*));
    void WMDropFiles(TMessage& message);
    // Puts the window at the place of its state: `offset` pixels from the right and bottom screen edges.
    void PlaceAt(int offset);
    // Back to the place of its state when the window is elsewhere: moved, or the screen changed.
    void KeepPlace();
    // The entry popup at the mouse pointer (at the window's corner when the pointer cannot be read).
    void PlaceQueryForm();
    // The controls the keyboard reaches, in the order Tab goes, and the one that has it.
    std::vector<TWinControl*> KeyboardOrder() const;
    TWinControl* FocusedControl() const;
    // The next or previous tab, as the user's choice; round from the last to the first.
    void StepTab(int offset);
    void MoveFocus(int offset);
    // Moves the keyboard by an arrow key; false when the arrow is the tab row's own.
    bool Arrow(unsigned short key);
    void OpenMenuFromKeys();
    // The record of the button that was right-clicked, on the page on display.
    ButtonData& MenuRecord();

    // The name of the tab on display.
    AnsiString CurrentTab() const;
    // Changes the record of a slot on the tab a command began on, and its button where that tab is on display;
    // false, with the reason in `why`, when the tab is gone.
    bool ChangeButton(const AnsiString& tab, int slot, AnsiString& why, const std::function<void(ButtonData&)>& change);
    // The page of a tab named when a command began, as it is now; null when it is gone.
    ButtonPage* PageNamed(const AnsiString& name) const;
    // The pages of a settings file, shown in place of those on display.
    void ShowSettings(std::vector<ReadPage>& read);
    // While a menu, dialog, box or the entry popup waits for the user, nothing changes under it.
    bool UserBusy() const;

    // The settings file at start was not read whole: it is kept aside before the first save replaces it.
    bool keepDamagedFile_ = false;
    // The settings file as the launcher last read or wrote it, to tell another program's change from its own.
    bool knownExists_ = false;
    std::string knownBytes_;
    // New tabs that are not in the file yet; they stay when another program's file is taken in.
    std::vector<AnsiString> unsavedTabs_;
    // Where a menu opened from the keyboard was shown: its commands ask there, not at the pointer.
    std::optional<TPoint> keyedMenuAt_;
    // Another program changed the file while the user was busy: it is taken in once they are done.
    bool outsideChangeWaiting_ = false;
};

extern TMainForm1* MainForm1;
