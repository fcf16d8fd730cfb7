// libFuzzer on the settings file reader. Whatever the bytes, the reader must not crash, leak or allocate
// beyond what the file can hold (the sanitizers and the run's limits see to that), and what it keeps must
// hold together: no more pages than the bytes can name, each name once, no more text than the file holds,
// and the pages it kept, written out again, read back the same.

#include "model/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

// Slots 0 to 9 and none beyond: the record's type holds exactly ten, so no file can name an eleventh.
static_assert(std::tuple_size_v<decltype(ButtonPage::slots)> == 10);

// The version and the page count.
constexpr std::size_t kHeaderSize = 8;
// A page name of no text: its length and the terminating byte.
constexpr std::size_t kSmallestName = 4 + 1;
// A page entry read whole: the name, the page version and a slot count of 0.
constexpr std::size_t kSmallestEntry = kSmallestName + 4 + 4;

void Require(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "settings reader: %s\n", what);
    std::abort();
}

// The most pages a file of `size` bytes can name: every entry but the last read whole, and the last one
// perhaps only as far as its name (a page is kept as soon as its name is read).
std::size_t MostPages(std::size_t size) {
    if (size < kHeaderSize + kSmallestName)
        return 0;
    return (size - kHeaderSize - kSmallestName) / kSmallestEntry + 1;
}

std::int32_t IntAt(std::string_view bytes, std::size_t at) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// Every name and every button text kept comes from its own stretch of the file (a later record over a slot
// replaces the earlier one), so together they are never longer than the file.
std::size_t TextBytes(const std::vector<ReadPage>& pages) {
    std::size_t total = 0;
    for (const ReadPage& read : pages) {
        total += read.name.size();
        for (const ButtonData& button : read.page->slots)
            total += button.description.size() + button.file.size();
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SettingsRead read = DecodeSettings(bytes);

    Require(read.whole == read.problem.empty(), "a file not read whole says why, and only such a file");
    if (size == 0)
        Require(read.whole && read.pages.empty(), "an empty file is no file: nothing read, nothing lost");
    else if (read.whole)
        Require(!read.pages.empty(), "a file read whole holds at least one page");

    Require(read.pages.size() <= MostPages(size), "more pages than the bytes can name");
    if (!read.pages.empty()) {
        const auto counted = static_cast<std::size_t>(IntAt(bytes, 4));
        Require(read.pages.size() <= counted, "more pages than the file counts");
    }
    Require(TextBytes(read.pages) <= size, "more text than the file holds");

    std::set<std::string_view> names;
    for (const ReadPage& page : read.pages)
        Require(names.insert(page.name).second, "a page name kept twice");

    if (read.pages.empty())
        return 0;
    std::vector<PageRef> refs;
    for (const ReadPage& page : read.pages)
        refs.push_back(PageRef{page.name, *page.page});
    const SettingsRead again = DecodeSettings(EncodeSettings(refs));
    Require(again.whole, "the pages kept, written out, do not read back whole");
    Require(again.pages.size() == read.pages.size(), "the pages kept, written out, read back as other pages");
    for (std::size_t i = 0; i < read.pages.size(); ++i) {
        Require(again.pages[i].name == read.pages[i].name, "a page name changed on the way round");
        Require(*again.pages[i].page == *read.pages[i].page, "a page's buttons changed on the way round");
    }
    return 0;
}
