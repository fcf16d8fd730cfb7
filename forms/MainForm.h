#pragma once

#include "forms/QueryForm.h"
#include "model/ButtonPage.h"
#include "platform/Application.h"
#include "platform/Bevel.h"
#include "platform/ColorDialog.h"
#include "platform/FontDialog.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Memo.h"
#include "platform/Menus.h"
#include "platform/OpenDialog.h"
#include "platform/Panel.h"
#include "platform/TabControl.h"
#include "platform/Timer.h"

#include <map>
#include <memory>
#include <vector>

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

    void LoadSettings(const AnsiString& path);
    void SaveSettings(const AnsiString& path);

    // Out of the corner in one step, and back.
    void SlideOut();
    void SendBack();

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
    // The entry popup at the mouse pointer (at the window's corner when the pointer cannot be read).
    void PlaceQueryForm();
    // The record of the button that was right-clicked, on the page on display.
    ButtonData& MenuRecord();

    // The settings file at start was not read whole: it is kept aside before the first save replaces it.
    bool keepDamagedFile_ = false;
};

extern TMainForm1* MainForm1;
