#pragma once

#include "model/SettingsFile.h"

#include <string>
#include <vector>

// State k of the settings for the killed-save test: "state k" on the first button, and a number of pages and text
// lengths that change with k, so that sizes differ from one state to the next (from a few hundred bytes to tens of
// kilobytes) and a file cut short or mixed is seen.
inline std::string StateBytes(int k) {
    const int pageCount = 1 + k % 7 + (k % 11 == 0 ? 40 : 0);
    std::vector<std::string> names;
    std::vector<ButtonPage> pages(pageCount);
    for (int p = 0; p < pageCount; ++p) {
        names.push_back("page " + std::to_string(p) + std::string(k % 13, '+'));
        for (int slot = 0; slot < ButtonPage::kSlotCount; ++slot) {
            ButtonData& button = pages[p].slots[slot];
            if ((k + p + slot) % 3 == 0)
                continue;  // unbound
            button.description = "button " + std::to_string(slot) + " of " + std::to_string(k);
            button.file = "/home/user/" + std::string((k * 37 + slot * 11) % 200, static_cast<char>('a' + slot));
            button.color = k * 16 + slot;
        }
    }
    pages[0].slots[0].description = "state " + std::to_string(k);
    std::vector<PageRef> order;
    for (int p = 0; p < pageCount; ++p)
        order.push_back({names[p], pages[p]});
    return EncodeSettings(order);
}
