#pragma once

#include "platform/Control.h"

// Called for each character typed; Key is the character's first byte (13 for Enter, 27 for Escape).
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// A one-line text entry.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);

    AnsiString Text() const;
    void SetText(const AnsiString& text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);  // 0: no limit

    TKeyPressEvent OnKeyPress;

protected:
    void WidgetCreated() override;

private:
    friend class EditWidget;
    int maxLength_ = 0;
};
