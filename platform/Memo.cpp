#include "platform/Memo.h"

// Lines are the text cut at each line end; the last line is what follows the last one.
std::vector<AnsiString> TMemo::Lines() const {
    std::vector<AnsiString> lines;
    const AnsiString text = Text();
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != AnsiString::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

void TMemo::SetLines(const std::vector<AnsiString>& lines) {
    AnsiString text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    SetText(text);
}

AnsiString TMemo::SpokenName() const { return ReadOnly() ? Text() : AccessibleName(); }
