#include "platform/win32/Win32.h"

#include "platform/Form.h"
#include "platform/ShellApi.h"
#include "platform/WinApi.h"
#include "platform/win32/NativeControl.h"
#include "tests/platform/win32/MessageLoop.h"

#include "tests/platform/win32/OnDesktop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string PathOfLength(size_t length) {
    std::string path = "C:\\";
    while (path.size() < length)
        path += path.size() % 40 == 39 ? '\\' : static_cast<char>('a' + path.size() % 26);
    return path;
}

// What the drop functions read back from a drop handle: every path whole, and the point.
struct Read {
    std::vector<std::string> paths;
    TPoint point;
    bool inClientArea = false;
};

Read ReadDrop(DropFiles* drop) {
    Read read;
    const unsigned count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
    for (unsigned i = 0; i < count; ++i) {
        std::string path(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
        path.resize(DragQueryFileA(drop, i, path.data(), static_cast<unsigned>(path.size())));
        read.paths.push_back(path);
    }
    read.inClientArea = DragQueryPoint(drop, &read.point);
    return read;
}

// Paths longer than MAX_PATH, and names beyond ASCII (UTF-8, whatever the ANSI code page), come back as they
// went in.
TEST(DropFiles, PathsComeBackWhole) {
    const std::vector<std::string> paths = {"C:\\a.txt", PathOfLength(259), PathOfLength(260), PathOfLength(1000),
                                            "Z:\\tmp\\Caf\xC3\xA9 \xC2\xB0\\r\xC3\xA9sum\xC3\xA9.doc",
                                            "Z:\\tmp\\\xE8\xA1\xA8\\\xF0\x9F\x93\x81.bat"};
    DropFiles* drop = NewDrop(paths, {88, 172}, true);
    ASSERT_NE(drop, nullptr);
    const Read read = ReadDrop(drop);
    DragFinish(drop);
    EXPECT_EQ(read.paths, paths);
    EXPECT_EQ(read.point, (TPoint{88, 172}));
    EXPECT_TRUE(read.inClientArea);
}

TEST(DropFiles, ACopyIsCutToTheBufferAndEnded) {
    const std::string path = PathOfLength(300);
    DropFiles* drop = NewDrop({path}, {0, 0}, true);
    char buffer[11];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 10), 9u);
    EXPECT_EQ(std::string(buffer), path.substr(0, 9));
    DragFinish(drop);
}

TEST(DropFiles, APointOutsideTheClientArea) {
    DropFiles* drop = NewDrop({"C:\\a.txt"}, {-4, 30}, false);
    const Read read = ReadDrop(drop);
    DragFinish(drop);
    EXPECT_FALSE(read.inClientArea);
    EXPECT_EQ(read.point, (TPoint{-4, 30}));
}

struct DropOnForm : OnDesktop {};

// A form that keeps what was dropped on it.
class DropTarget : public TForm {
public:
    DropTarget() : TForm(nullptr) {}
    std::vector<Read> drops;

    void Dispatch(TMessage& message) override {
        if (message.Msg != WM_DROPFILES)
            return TForm::Dispatch(message);
        auto* drop = reinterpret_cast<DropFiles*>(message.WParam);
        drops.push_back(ReadDrop(drop));
        DragFinish(drop);
    }
};

// The window's WM_DROPFILES reaches the form with the drop handle as it came.
TEST_F(DropOnForm, TheFormGetsTheMessage) {
    DropTarget form;
    const std::string path = PathOfLength(400);
    PostMessageA(WindowOf(&form), WM_DROPFILES, reinterpret_cast<WPARAM>(NewDrop({path}, {12, 34}, true)), 0);
    ASSERT_TRUE(RunUntil([&] { return !form.drops.empty(); }));
    EXPECT_EQ(form.drops[0].paths, std::vector<std::string>{path});
    EXPECT_EQ(form.drops[0].point, (TPoint{12, 34}));
}

// A form that takes files says so to the system, which then sends it what the file manager drops.
TEST_F(DropOnForm, AcceptingFilesMarksTheWindow) {
    DropTarget form;
    DragAcceptFiles(form.Handle(), true);
    EXPECT_TRUE(GetWindowLongPtrA(WindowOf(&form), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    DragAcceptFiles(form.Handle(), false);
    EXPECT_FALSE(GetWindowLongPtrA(WindowOf(&form), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

}  // namespace
