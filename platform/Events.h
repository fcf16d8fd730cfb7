#pragma once

// Inside the layer only: how both backends call the forms' event handlers.

#include <exception>
#include <type_traits>
#include <utility>

// Tells the user about an exception that left an event handler; the loop goes on. Each backend shows it in its
// system's box.
void ShowHandlerException(std::exception_ptr error);

// Calls an event handler, if one is bound, the way the message loop does: an exception never crosses the
// system's code, which called the window procedure or the toolkit's event handler.
template <class Handler, class... Args> void Fire(const Handler& handler, Args&&... args) {
    if constexpr (std::is_constructible_v<bool, const Handler&>)
        if (!handler)
            return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        ShowHandlerException(std::current_exception());
    }
}
