#pragma once

#include "platform/Component.h"

#include <memory>
#include <string>

// The backend's watch on the file system.
struct NativeFileWatch;

// Tells, on the message loop, that a file may have changed on disk: written in place, replaced by a rename,
// made or removed (a sync tool, a restored backup, another launcher). It watches the file's folder, so a file
// replaced by a rename is still followed, and a folder that does not exist yet is waited for. A burst of changes
// is told once, shortly after it ends; whether the contents really changed is for OnChange to find out.
class TFileWatch : public TComponent {
public:
    explicit TFileWatch(TComponent* owner);
    ~TFileWatch() override;

    // Starts watching a file, by the path of this system (HostPath); an empty path stops.
    void SetPath(const std::string& path);
    const std::string& Path() const { return path_; }

    TNotifyEvent OnChange;

private:
    std::string path_;
    std::unique_ptr<NativeFileWatch> native_;
};
