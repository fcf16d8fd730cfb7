#pragma once

#include "platform/Control.h"

#include <vector>

class TTabControl;

// The texts of a tab row, in display order.
class TTabStrings {
public:
    explicit TTabStrings(TTabControl& owner) : owner_(owner) {}

    int Count() const;
    // Appends a tab; one added to an empty row becomes the selected tab.
    void Add(const AnsiString& text);
    void Delete(int index);
    AnsiString Strings(int index) const;
    void SetStrings(int index, const AnsiString& text);

private:
    TTabControl& owner_;
};

// A row of tabs. Only the user's choice of a tab raises OnChange; a change made from code never does.
class TTabControl : public TWinControl {
public:
    explicit TTabControl(TComponent* owner);
    ~TTabControl() override;

    TTabStrings& Tabs() { return tabs_; }
    const TTabStrings& Tabs() const { return tabs_; }
    int TabIndex() const;
    void SetTabIndex(int index);
    // Where a tab is shown now, in the row's client coordinates; empty for an index out of range.
    TRect TabRect(int index) const;

    // The controls that show the chosen tab's page, though the row does not hold them: screen readers meet them
    // inside a page named by the chosen tab. When another tab is chosen while the keyboard is in the row's window,
    // screen readers hear the new tab (or page), and then the control that has the keyboard again.
    void SetPageControls(std::vector<TWinControl*> controls);
    const std::vector<TWinControl*>& PageControls() const { return pageControls_; }

    TNotifyEvent OnChange;
    TMouseEvent OnMouseDown;

private:
    friend class TWinControl;
    friend class TTabStrings;
    friend class TabRowWidget;
    // The row chose another tab: OnChange hears of it unless the change came from code.
    void TellChange();

    TTabStrings tabs_{*this};
    bool changingFromCode_ = false;
    std::vector<TWinControl*> pageControls_;
};
