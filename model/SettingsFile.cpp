#include "model/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::int32_t kFileVersion = 0;
constexpr std::int32_t kPageVersion = 0;
constexpr std::int32_t kButtonVersion = 1;

// ---- writing ----

void PutInt(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
}

void PutString(std::string& out, const std::string& text) {
    PutInt(out, static_cast<std::int32_t>(text.size()));
    out += text;
    out.push_back('\0');
}

std::size_t StringSize(const std::string& text) { return 4 + text.size() + 1; }

std::size_t EncodedSize(const std::vector<PageRef>& pages) {
    std::size_t size = 8;
    for (const PageRef& ref : pages) {
        size += StringSize(ref.name) + 8;
        for (const ButtonData& button : ref.page.slots)
            size += 4 + StringSize(button.description) + StringSize(button.file) + 4;
    }
    return size;
}

// ---- reading ----

// Reads the settings file front to back. A failed read leaves the damage in Problem(); reading stops there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return pos_; }
    const std::string& Problem() const { return problem_; }

    std::optional<std::int32_t> Int() {
        if (bytes_.size() - pos_ < 4) {
            problem_ = "the file ends early at byte " + std::to_string(bytes_.size());
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(bits);
    }

    // A counted string: N, then N+1 bytes of which the text is the part before the first zero byte.
    std::optional<std::string> String() {
        const std::size_t at = pos_;
        const std::optional<std::int32_t> length = Int();
        if (!length)
            return std::nullopt;
        if (*length < 0) {
            problem_ = "a text length of " + std::to_string(*length) + " at byte " + std::to_string(at);
            return std::nullopt;
        }
        // Compared in size_t, so a length near INT32_MAX cannot overflow.
        const std::size_t stored = static_cast<std::size_t>(*length) + 1;
        if (stored > bytes_.size() - pos_) {
            problem_ = "a text length of " + std::to_string(*length) + " at byte " + std::to_string(at) +
                       " runs past the end of the file (" + std::to_string(bytes_.size()) + " bytes)";
            return std::nullopt;
        }
        // The byte after the N is the terminator, whatever it holds; it never belongs to the text.
        std::string_view text = bytes_.substr(pos_, stored - 1);
        text = text.substr(0, text.find('\0'));
        pos_ += stored;
        return std::string(text);
    }

    void Fail(std::string problem) { problem_ = std::move(problem); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string problem_;
};

// Reads one button record over the slot: a record without a colour field leaves the slot's colour alone.
bool ReadButton(Reader& in, ButtonData& slot) {
    const std::optional<std::int32_t> version = in.Int();
    if (!version)
        return false;
    std::optional<std::string> description = in.String();
    if (!description)
        return false;
    std::optional<std::string> file = in.String();
    if (!file)
        return false;
    std::optional<std::int32_t> color;
    if (*version > 0) {
        color = in.Int();
        if (!color)
            return false;
    }
    // Only a record read whole reaches the slot.
    slot.description = std::move(*description);
    slot.file = std::move(*file);
    if (color)
        slot.color = *color;
    return true;
}

// The pages read so far, in the order their names first appeared; a name met again finds its first page.
struct PagesRead {
    std::vector<ReadPage> pages;
    std::unordered_map<std::string, std::size_t> index;  // a map, so many pages do not cost a search each

    ButtonPage& Named(std::string name) {
        const auto [it, added] = index.try_emplace(name, pages.size());
        if (added)
            pages.push_back(ReadPage{std::move(name), std::make_unique<ButtonPage>()});
        return *pages[it->second].page;
    }
};

// Reads one page entry; false when the file is damaged inside it.
bool ReadPageEntry(Reader& in, PagesRead& read) {
    std::optional<std::string> name = in.String();
    if (!name)
        return false;
    ButtonPage& page = read.Named(std::move(*name));

    if (!in.Int())  // the page version carries nothing
        return false;
    const std::size_t countAt = in.Offset();
    const std::optional<std::int32_t> slotCount = in.Int();
    if (!slotCount)
        return false;
    if (*slotCount < 0 || *slotCount > ButtonPage::kSlotCount) {
        in.Fail("a slot count of " + std::to_string(*slotCount) + " at byte " + std::to_string(countAt));
        return false;
    }
    for (int slot = 0; slot < *slotCount; ++slot) {
        if (!ReadButton(in, page.slots[slot]))
            return false;
    }
    return true;
}

}  // namespace

std::string EncodeSettings(const std::vector<PageRef>& pages) {
    std::string out;
    out.reserve(EncodedSize(pages));
    PutInt(out, kFileVersion);
    PutInt(out, static_cast<std::int32_t>(pages.size()));
    for (const PageRef& ref : pages) {
        PutString(out, ref.name);
        PutInt(out, kPageVersion);
        PutInt(out, ButtonPage::kSlotCount);
        for (const ButtonData& button : ref.page.slots) {
            PutInt(out, kButtonVersion);
            PutString(out, button.description);
            PutString(out, button.file);
            PutInt(out, button.color);
        }
    }
    return out;
}

SettingsRead DecodeSettings(std::string_view bytes) {
    SettingsRead result;
    if (bytes.empty())
        return result;

    auto unusable = [&result](std::string problem) {
        result.whole = false;
        result.problem = std::move(problem);
        return std::move(result);
    };
    if (bytes.size() < 4)
        return unusable("the file is too short to be a settings file (" + std::to_string(bytes.size()) + " bytes)");

    Reader in(bytes);
    const std::int32_t version = *in.Int();
    if (version != kFileVersion)
        return unusable("this is not a settings file of this version (it says version " + std::to_string(version) +
                        ")");
    const std::optional<std::int32_t> pageCount = in.Int();
    if (!pageCount)
        return unusable(in.Problem());
    if (*pageCount <= 0)
        return unusable("the file holds no pages (a page count of " + std::to_string(*pageCount) + ")");

    // The page count is never trusted for space: each page entry must be read before it is kept.
    PagesRead read;
    for (std::int32_t i = 0; i < *pageCount; ++i) {
        if (!ReadPageEntry(in, read)) {
            result.whole = false;
            result.problem = in.Problem();
            break;
        }
    }
    result.pages = std::move(read.pages);
    return result;
}
