#pragma once

#include "platform/Control.h"

#include <vector>

// A box of text lines.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);

    // The lines joined with line ends; setting it replaces the whole content.
    AnsiString Text() const;
    void SetText(const AnsiString& text);
    std::vector<AnsiString> Lines() const;
    void SetLines(const std::vector<AnsiString>& lines);

    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

    // A read-only memo is text to read: a screen reader says what it shows.
    AnsiString SpokenName() const override;

protected:
    void LookChanged() override;
};
