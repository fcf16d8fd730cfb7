#pragma once

// Calls as the forms make them, with the layer's own names (HWND_TOPMOST), which the files that see the
// system's headers cannot name.

// SetWindowPos(Application->Handle(), HWND_TOPMOST, ...) as the launcher's one-second timer calls it.
bool PutStayOnTopFormsOnTop();
