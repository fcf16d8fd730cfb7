#pragma once

// Both sides of the Windows start-up benchmark: once the first frame of the program's window is painted, says
// how long that took and the peak memory, and ends the program. Free of the system's headers, so that the
// launcher's forms may include it.

#include <cstdint>
#include <string>

// Microseconds of the system's performance counter, which all processes share.
std::int64_t NowUs();

// From now on, the first window painted ends the start: `quit` is called once its frame is done.
// `mainStartUs`: the time main began. The driver passes the time it launched the program in QS_BENCH_LAUNCH_US,
// so that loading the libraries counts too.
void WatchFirstFrame(std::int64_t mainStartUs, void (*quit)());

// To the driver's pipe: a program of the desktop has no console.
void Say(const std::string& text);
