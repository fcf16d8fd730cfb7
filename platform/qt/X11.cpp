/*
 * Speaks to the X server through xcb: a trial connection of its own, then taskbar state, keyboard
 * focus and button presses over the connection Qt holds. Off X11 there is no such connection, and
 * the functions that need it return without doing anything. Requests wait in xcb's buffer until
 * something sends them, so those that change a window or the focus end with a flush. Replies and
 * errors are handed over by xcb as allocated memory and are freed here.
 */
#include "platform/qt/X11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

static xcb_connection_t* probe = nullptr;

std::string ProbeX11Display() {
    CloseX11Probe();
    const char* display = std::getenv("DISPLAY");
    probe = xcb_connect(display, nullptr);
    // xcb_connect does not give null on failure but a connection in an error state, which has to
    // be disconnected like a good one; hence the close below.
    if (!xcb_connection_has_error(probe))
        return {};
    CloseX11Probe();
    return std::string("the X display \"") + (display ? display : "") + "\" cannot be opened";
}

void CloseX11Probe() {
    if (probe)
        xcb_disconnect(probe);
    // Null again, so that closing twice, or probing again, does not disconnect a connection
    // already gone.
    probe = nullptr;
}

static xcb_connection_t* X11Connection() {
    // Null before the application object exists and when Qt runs on another platform, such as
    // Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

static xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, const char* name) {
    return xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
}

// Waits for the answer to a question AskAtom has sent; without a reply the atom is XCB_ATOM_NONE.
static xcb_atom_t Atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t asked) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, asked, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void SetSkipTaskbar(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // All three asked at once: one wait for the server, not three, before the first frame.
    const xcb_intern_atom_cookie_t asked[] = {AskAtom(connection, "_NET_WM_STATE"),
                                              AskAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                              AskAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    const xcb_atom_t state = Atom(connection, asked[0]);
    const xcb_atom_t atoms[] = {Atom(connection, asked[1]), Atom(connection, asked[2])};
    // Appended, so that states already in the property stay. The 32 is the size of an item in bits
    // and the 2 the number of atoms; winId makes the native window when the widget has none yet.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()), state,
                        XCB_ATOM_ATOM, 32, 2, atoms);
    xcb_flush(connection);
}

void FlushX11() {
    if (xcb_connection_t* connection = X11Connection())
        xcb_flush(connection);
}

unsigned long KeyboardHolder() {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return 0;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    unsigned long window = reply ? reply->focus : 0;
    std::free(reply);
    // QWidget::find knows this program's widgets only, so a window it finds is one of our own and
    // counts as none.
    if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT || QWidget::find(window))
        return 0;
    return window;
}

void GiveKeyboardTo(unsigned long window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const auto target = window ? static_cast<xcb_window_t>(window) : xcb_window_t(XCB_INPUT_FOCUS_POINTER_ROOT);
    // A window closed meanwhile is no error of the user's: the keyboard then goes where the pointer is.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME));
    // The checked request has waited for the server, so a window that is gone shows here as an
    // error. With 0 the first request already named the pointer's window, and there is nothing
    // else to fall back on.
    if (error && window)
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    std::free(error);
    xcb_flush(connection);
}

namespace {

// The major opcode of the X input extension, through which the toolkit takes pointer events when the server
// has it; 0 without it.
uint8_t InputExtensionOpcode(xcb_connection_t* connection) {
    static const char name[] = "XInputExtension";
    xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
    const uint8_t opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return opcode;
}

// Sees native events before Qt handles them and returns false for each, so that Qt still gets
// them; a press is only noted and reported later.
class ButtonPressWatcher : public QAbstractNativeEventFilter {
public:
    ButtonPressWatcher(std::function<void(QWidget*)> pressed, uint8_t inputOpcode)
        : pressed_(std::move(pressed)), inputOpcode_(inputOpcode) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t")
            if (const xcb_window_t window = PressedWindow(static_cast<const xcb_generic_event_t*>(message)))
                Later(QWidget::find(window));
        return false;
    }

private:
    // The window of a button press, a core event or one of the input extension; 0 for any other event.
    xcb_window_t PressedWindow(const xcb_generic_event_t* event) const {
        // The top bit marks an event that another client sent: 0x84 becomes 4, a button press like
        // one from the server.
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_BUTTON_PRESS)
            return reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
        if (type != XCB_GE_GENERIC || !inputOpcode_)
            return 0;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        constexpr uint16_t kInputButtonPress = 4;
        // Extensions share the generic event type, and each numbers its own events, so both the
        // opcode and the event type must match.
        if (generic->extension != inputOpcode_ || generic->event_type != kInputButtonPress)
            return 0;
        // A device event: type, extension, sequence, length, event type, device, time, detail, root, event...
        xcb_window_t window;
        // The fields before the event window take 1 + 1 + 2 + 4 + 2 + 2 + 4 + 4 + 4 = 24 bytes.
        // Copied rather than cast, so that alignment does not matter.
        std::memcpy(&window, reinterpret_cast<const char*>(event) + 24, sizeof window);
        return window;
    }

    // After the toolkit has taken the press in, so that what is asked of the X server carries its time.
    void Later(QWidget* found) {
        if (!found)
            return;
        QPointer<QWidget> window = found;
        // The widget is the timer's context, so the call is dropped if the widget is destroyed
        // first.
        QTimer::singleShot(0, window, [this, window] {
            if (window)
                pressed_(window->window());
        });
    }

    std::function<void(QWidget*)> pressed_;
    uint8_t inputOpcode_;
};

}  // namespace

void WatchX11ButtonPresses(std::function<void(QWidget* window)> pressed) {
    if (!X11Connection())
        return;
    static ButtonPressWatcher* watcher = nullptr;
    // A later call replaces the earlier watcher, so one callback is served at a time. The filter
    // is taken out of Qt before it is deleted.
    if (watcher)
        qApp->removeNativeEventFilter(watcher);
    delete watcher;
    watcher = new ButtonPressWatcher(std::move(pressed), InputExtensionOpcode(X11Connection()));
    qApp->installNativeEventFilter(watcher);
}
