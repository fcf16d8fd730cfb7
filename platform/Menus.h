#pragma once

#include "platform/Component.h"

#include <memory>
#include <vector>

// The backend's menu, and its end (the backend's too).
struct NativeMenu;
struct NativeMenuDeleter {
    void operator()(NativeMenu* menu) const;
};
class TPopupMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    ~TMenuItem() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption) { caption_ = caption; }

    TNotifyEvent OnClick;

private:
    friend class TPopupMenu;
    AnsiString caption_;
    TPopupMenu* menu_ = nullptr;
};

// A menu shown by code at a point of the screen.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }

    // Shows the menu with its top-left corner at the screen point and returns when it has closed; the chosen
    // item's OnClick comes afterwards, from the message queue.
    void Popup(int X, int Y);

private:
    friend class TMenuItem;
    // The item the user chose, handled from the message queue: the menu may have changed or gone meanwhile.
    void Chosen(size_t index);

    std::vector<TMenuItem*> items_;
    std::unique_ptr<NativeMenu, NativeMenuDeleter> menu_;  // made at the first popup
};
