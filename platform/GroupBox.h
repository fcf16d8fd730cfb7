#pragma once

#include "platform/Control.h"

// A captioned frame around related controls; radio buttons inside it exclude each other.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);

protected:
    void WidgetCreated() override;

private:
    AnsiString caption_;
};
