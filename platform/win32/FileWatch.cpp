#include "platform/win32/Win32.h"

#include "platform/FileWatch.h"

#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <thread>
#include <utility>

// A thread of the watch waits on the system's change notifications and posts to the program's queue once a
// burst of changes has settled. A posted message is dispatched by whatever loop runs then (the program's, a
// modal form's, a menu's, a common dialog's, a message box's), so the loops need not know of the watch; and
// while nothing changes the thread sleeps in the system and the program's thread is not woken.

namespace {

constexpr DWORD kSettle = 100;    // milliseconds of quiet that end a burst
constexpr DWORD kLongest = 1000;  // a burst that goes on is told at least this often

// The program's watches, by number, with the number of their current path: a change told after a watch
// went, or after it was given another path, finds nothing to tell. Only the program's thread uses it.
struct Registered {
    TFileWatch* watch;
    unsigned path;
};
std::map<unsigned, Registered> watches;
unsigned lastWatch = 0;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// How much of a path is its root: "C:\", "\\server\share\", with or without the "\\?\" prefix.
size_t RootLength(const std::wstring& path) {
    size_t at = 0;
    bool unc = false;
    if (path.rfind(LR"(\\?\UNC\)", 0) == 0) {
        at = 8;
        unc = true;
    } else if (path.rfind(LR"(\\?\)", 0) == 0) {
        at = 4;
    } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        at = 2;
        unc = true;
    }
    if (unc) {
        for (int part = 0; part < 2 && at < path.size(); ++part) {
            while (at < path.size() && !IsSeparator(path[at]))
                ++at;
            if (at < path.size())
                ++at;
        }
        return at;
    }
    if (path.size() >= at + 2 && path[at + 1] == L':')
        return at + 2 + (path.size() > at + 2 && IsSeparator(path[at + 2]) ? 1 : 0);
    return at;
}

// The folder a path is in; empty for a root.
std::wstring Parent(std::wstring path) {
    const size_t root = RootLength(path);
    while (path.size() > root && IsSeparator(path.back()))
        path.pop_back();
    if (path.size() <= root)
        return L"";
    const size_t separator = path.find_last_of(L"\\/");
    return path.substr(0, separator == std::wstring::npos || separator < root ? root : separator);
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A whole path as the system takes it, a long one with its prefix.
std::wstring SystemPath(const std::string& path) {
    std::wstring wide = ShownWide(path);
    if (wide.rfind(LR"(\\?\)", 0) == 0)
        return wide;
    std::wstring full(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    if (full.empty() || full.size() < MAX_PATH - 12)
        return full.empty() ? wide : full;
    if (full.size() > 2 && IsSeparator(full[0]) && IsSeparator(full[1]))
        return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

// The system's notifications for a file: of its folder, for names made, removed or renamed there and for
// writes; and of the folder above that, which sees the folder itself made, removed or renamed. Where the
// file's folder is not there yet, its nearest folder that is takes its place, and only new folders count.
class Notifications {
public:
    explicit Notifications(const std::wstring& file) {
        const std::wstring own = Parent(file);
        std::wstring folder = own;
        while (!folder.empty() && !IsFolder(folder))
            folder = Parent(folder);
        if (folder.empty())
            return;
        const DWORD filter =
            folder == own ? FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE
                          : FILE_NOTIFY_CHANGE_DIR_NAME;
        Add(folder, filter);
        if (const std::wstring above = Parent(folder); !above.empty())
            Add(above, FILE_NOTIFY_CHANGE_DIR_NAME);
    }
    ~Notifications() {
        for (DWORD i = 0; i < count_; ++i)
            FindCloseChangeNotification(handles_[i]);
    }
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    const HANDLE* Handles() const { return handles_; }
    DWORD Count() const { return count_; }

private:
    void Add(const std::wstring& folder, DWORD filter) {
        const HANDLE handle = FindFirstChangeNotificationW(folder.c_str(), FALSE, filter);
        if (handle != INVALID_HANDLE_VALUE)
            handles_[count_++] = handle;
    }

    HANDLE handles_[2] = {};
    DWORD count_ = 0;
};

// Tells the watch, on the program's thread, if it is still there and still on that path.
void Tell(unsigned watch, unsigned path) {
    PostToQueue([watch, path] {
        const auto found = watches.find(watch);
        if (found != watches.end() && found->second.path == path)
            Fire(found->second.watch->OnChange, found->second.watch);
    });
}

// The thread: after each change the notifications are made anew, since the change may have made or removed a
// folder on the way to the file; and once more when the burst has settled, since ones made while a folder was
// being removed may miss what comes next. A change that came while they were made anew is still read by whoever
// is told, which is always after.
void Watch(std::wstring file, HANDLE stop, unsigned watch, unsigned path) {
    auto notifications = std::make_unique<Notifications>(file);
    bool pending = false;
    ULONGLONG burstStarted = 0;
    for (;;) {
        HANDLE waited[3] = {stop};
        const DWORD count = 1 + notifications->Count();
        std::copy_n(notifications->Handles(), notifications->Count(), waited + 1);
        const DWORD woke = WaitForMultipleObjects(count, waited, FALSE, pending ? kSettle : INFINITE);
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED)
            return;
        if (woke == WAIT_TIMEOUT) {
            notifications.reset();
            notifications = std::make_unique<Notifications>(file);
            Tell(watch, path);
            pending = false;
            continue;
        }
        notifications.reset();
        notifications = std::make_unique<Notifications>(file);
        if (!pending)
            burstStarted = GetTickCount64();
        pending = true;
        if (GetTickCount64() - burstStarted >= kLongest) {
            Tell(watch, path);
            burstStarted = GetTickCount64();
        }
    }
}

}  // namespace

struct NativeFileWatch {
    unsigned id = ++lastWatch;
    unsigned path = 0;
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread thread;

    ~NativeFileWatch() {
        Stop();
        CloseHandle(stop);
    }

    void Start(const std::string& file) {
        Stop();
        ++path;
        if (file.empty() || !stop)
            return;
        ApplicationWindow();  // made here, on the program's thread, before the watch's thread posts to it
        ResetEvent(stop);
        thread = std::thread(Watch, SystemPath(file), stop, id, path);
    }

    void Stop() {
        if (!thread.joinable())
            return;
        SetEvent(stop);
        thread.join();
    }
};

TFileWatch::TFileWatch(TComponent* owner) : TComponent(owner), native_(std::make_unique<NativeFileWatch>()) {
    watches[native_->id] = {this, native_->path};
}

TFileWatch::~TFileWatch() { watches.erase(native_->id); }

void TFileWatch::SetPath(const std::string& path) {
    path_ = path;
    native_->Start(path);
    watches[native_->id].path = native_->path;
}
