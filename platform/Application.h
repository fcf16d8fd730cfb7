#pragma once

#include "platform/Component.h"
#include "platform/Control.h"
#include "platform/Exception.h"

#include <exception>
#include <memory>

// The backend's side of the program: its connection to the desktop.
struct NativeApplication;
class TForm;

// The program as a whole: its forms, its message loop, its title and its message boxes.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Connects to the desktop. Throws Exception with a plain message when there is no display to show on.
    void Initialize();

    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }

    // Creates a form owned by the application; the first one created is the main form.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        if (!mainForm_)
            mainForm_ = form;
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until the main form is closed; then the forms are freed.
    void Run();
    // Ends the message loop (the main form was closed).
    void Terminate();

    // The exception's message in a message box captioned with the title; on standard error when there is no
    // display.
    void ShowException(const std::exception& error);

    // Text, caption, MB_ flags; returns IDOK, IDYES or IDNO (IDCANCEL for a box closed otherwise).
    int MessageBox(const AnsiString& text, const AnsiString& caption, int flags);

    // The application's own window, which stands for the program on the taskbar.
    TObject* Handle() { return this; }
    bool OnTaskbar() const { return onTaskbar_; }
    void SetOnTaskbar(bool onTaskbar) { onTaskbar_ = onTaskbar; }

    // How many of the program's message boxes, dialogs and modal forms are up now.
    int ModalCount() const { return modalCount_; }
    void ModalStarted() { ++modalCount_; }
    void ModalEnded() { --modalCount_; }

private:
    AnsiString title_;
    TForm* mainForm_ = nullptr;
    bool onTaskbar_ = true;
    int modalCount_ = 0;
    std::unique_ptr<NativeApplication> native_;
};

extern TApplication* Application;
