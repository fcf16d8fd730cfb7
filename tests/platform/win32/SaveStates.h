#pragma once

#include <string>

// State k of a settings file for the killed-save test: it names itself at the start and the end, and its size
// changes from one state to the next (up to some 40 kB), so that a file cut short or mixed is seen.
inline std::string StateBytes(long long k) {
    const std::string name = std::to_string(k);
    return "state " + name + "\n" +
           std::string(static_cast<size_t>(k * 7919 % 40000), static_cast<char>('a' + k % 26)) + "\nend of state " +
           name + "\n";
}
