#pragma once

#include "model/ButtonPage.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The settings file: little-endian 32-bit integers and counted strings, the same bytes on every system.
//
//   file     : version 0, page count, page entries in tab order
//   page     : name, page version 0, slot count 10, one button record per slot
//   button   : button version 1, description, file, colour (only when the version is above 0)
//   string   : length N, the N bytes, a zero byte

// One page as it is written: the tab's name and the page behind it.
struct PageRef {
    const std::string& name;
    const ButtonPage& page;
};

// The whole file for these pages, in the order given.
std::string EncodeSettings(const std::vector<PageRef>& pages);

// A page as it was read, in the order its name first appeared in the file. The page is on the heap, so that a
// reader of many pages can keep each one as it is, without a copy.
struct ReadPage {
    std::string name;
    std::unique_ptr<ButtonPage> page;
};

struct SettingsRead {
    std::vector<ReadPage> pages;  // empty: nothing usable, the caller falls back to its default pages
    bool whole = true;            // false: the file was damaged or not ours, and is worth keeping aside
    std::string problem;          // why it was not read whole, in words for the user
};

// Reads what can be read. Never reads past the end, never trusts a count or a length beyond what the bytes can
// hold, and keeps every page name and every button record that was read whole before the damage. A page named
// twice is one page: the later records are read over the earlier ones. An empty input is no file at all: nothing
// read, nothing lost.
SettingsRead DecodeSettings(std::string_view bytes);
