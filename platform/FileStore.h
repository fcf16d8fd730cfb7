#pragma once

#include "platform/Types.h"

#include <functional>
#include <string>
#include <string_view>

// Where a file of the forms' paths is kept. The drive root "c:\" is the user's settings folder of the launcher:
// on Linux $XDG_CONFIG_HOME/quickshelf/ (~/.config/quickshelf/ when unset), backslashes after it separating
// folders; on Windows %APPDATA%\Quickshelf\, since a standard user may not create files in the root of C:.
// Any other path is taken as it stands.
std::string HostPath(const AnsiString& path);

// Where earlier builds kept that file, to be read, never written, while it is not at its place yet: on Windows
// the path as it stands ("c:\qs.cfg"); empty when there is no such place (Linux).
std::string EarlierHostPath(const AnsiString& path);

struct FileRead {
    bool exists = false;  // false: no such file
    std::string bytes;
    std::string error;  // not empty: the file is there but could not be read, and why
};
FileRead ReadWholeFile(const std::string& path);

// Replaces a file's contents as one step: the bytes go to a new file beside it, reach the disk, and that file is
// renamed over the old one, whose permissions and owner it takes. A symbolic link is followed: its target is
// replaced and the link stays. A file the user may not write is refused. Creates missing folders. Returns why
// it failed, or an empty text; after a failure the old file is as it was and no new file is left behind.
// `unchanged`, when given, is asked last, just before the rename: when it answers false (another program changed
// the file meanwhile), the old file stays, the new one goes, and the answer is kChangedMeanwhile.
std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                const std::function<bool()>& unchanged = {});
inline constexpr char kChangedMeanwhile[] = "the file was changed by another program meanwhile";

// Held while the launcher reads, changes and rewrites a file, so that launchers of one user (on two displays,
// say) take turns: a lock tied to the file's place (a symbolic link followed) that ends with its holder, also when
// that one is killed, and that blocks nothing once it has ended. On Linux the file's folder is locked; on Windows
// a file "<file>.lock" beside it. Waits a few seconds for another holder, then goes on without it, as it does
// where no lock can be had.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return handle_ != kNone; }

private:
    static constexpr long long kNone = -1;
    long long handle_ = kNone;  // the system's handle of the open lock file
};

// Removes the temporary files that saves of the file killed midway left beside it, once they are more than a
// minute old; nothing else.
void RemoveLeftoverTemporaryFiles(const std::string& path);

// Keeps a copy of a file under another name, replacing an older copy. A file that cannot be read is moved
// there instead. Nothing to do when the file is gone. Returns why it failed, or an empty text.
std::string KeepCopy(const std::string& path, const std::string& copyPath);
