#pragma once

#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Panel.h"

// The tiny entry popup that asks for one line of text where the mouse is: Enter accepts, Escape cancels.
class TQueryForm1 : public TForm {
public:
    explicit TQueryForm1(TComponent* Owner);

    TPanel* QueryPanel;
    TEdit* QueryEntry;
    bool accepted = false;

    // Shows the popup and waits; true when Enter ended it. The entry keeps its text afterwards.
    bool Ask();
    // What a screen reader calls the popup and its entry while a command asks: the command, and what is typed.
    void NameFor(const AnsiString& command, const AnsiString& field);

    void QueryEntryKeyPress(TObject* Sender, char& Key);
};

extern TQueryForm1* QueryForm1;
