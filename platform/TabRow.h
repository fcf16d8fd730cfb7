#pragma once

// What a row of tabs knows without a window, the same on every system: the tabs' texts and sizes, where each
// stands along the row, which tab is chosen, and which is chosen after a removal. The backends measure, draw,
// scroll and turn input into its calls.

#include "platform/Types.h"

#include <vector>

class TTabControl;

class TabRowModel {
public:
    struct Size {
        int width;
        int height;
    };

    int Count() const { return static_cast<int>(texts_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const AnsiString& Text(int index) const { return texts_.at(index); }
    Size SizeOf(int index) const { return sizes_.at(index); }
    // The chosen tab; -1 in an empty row.
    int Current() const { return current_; }

    // Each returns whether the chosen tab changed, or moved to another index.
    // A tab added to an empty row is chosen.
    bool Append(const AnsiString& text, Size size);
    // The chosen tab stays chosen; when it is the one removed, the tab that takes its place is chosen, or the
    // new last one.
    bool Remove(int index);
    bool Choose(int index);  // nothing changes for a tab out of range
    void Rename(int index, const AnsiString& text, Size size);
    // After a change of font or style: every tab measured again.
    void Resize(int index, Size size);

    // The tab `offset` places from the chosen one; -1 past either end.
    int Stepped(int offset) const;

    // Places along the row before any scrolling: each tab starts where the one before it ends. Brought up to
    // date from the first stale one when asked for, so that adding to a row of thousands costs one tab.
    int Start(int index) const;
    int End(int index) const { return Start(index) + sizes_.at(index).width; }  // one past the tab's last pixel
    int Total() const { return texts_.empty() ? 0 : End(Count() - 1); }
    // The tallest tab's height; 0 in an empty row.
    int Height() const;

    // The tab over a place along the row; -1 before the first, past the last, or in an empty row.
    int TabOver(int along) const;
    // The first tab that starts at or after a place; Count() when none does.
    int FirstStartingFrom(int along) const;
    // The first tab that starts after a place; Count() when none does.
    int FirstStartingAfter(int along) const;
    // The first tab that ends after a place (its last pixel beyond it); Count() when none does.
    int FirstEndingAfter(int along) const;
    // The first tab from which the tabs up to `index` take no more than `room`; `index` itself when even it
    // alone takes more.
    int FirstToShow(int index, int room) const;

private:
    void Stale(int from);
    void KnowAll() const { Start(Count() - 1); }

    std::vector<AnsiString> texts_;
    std::vector<Size> sizes_;
    mutable std::vector<int> starts_;  // each tab's left edge, right below startsKnown_
    mutable int startsKnown_ = 0;
    mutable int height_ = -1;  // -1 when it must be found again
    int current_ = -1;
};

// A system's tab row as the control reaches it: each backend's row keeps a model and keeps its window in step.
class TabRowBackend {
public:
    virtual const TabRowModel& Tabs() const = 0;
    virtual void Append(const AnsiString& text) = 0;
    virtual void Remove(int index) = 0;  // an index in range
    virtual void Rename(int index, const AnsiString& text) = 0;
    virtual void SetCurrent(int index) = 0;
    // Where a tab is shown now, in the row's client coordinates; empty for an index out of range.
    virtual TRect TabArea(int index) = 0;

protected:
    ~TabRowBackend() = default;
};

// The row of a control, made by its system's backend.
TabRowBackend& RowOf(const TTabControl& control);
