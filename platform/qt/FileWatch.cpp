#include "platform/FileWatch.h"

#include "platform/qt/QtSupport.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

// The folder is watched, and the file itself where it exists: a rename over the file changes the folder, a
// write in place only the file. Where the folder is not there yet, the nearest folder above it that is.
struct NativeFileWatch {
    QFileSystemWatcher watcher;
    QTimer settle;  // a burst of changes is told once
};

static QString Watched(const std::string& path) { return QString::fromUtf8(path.data(), qsizetype(path.size())); }

// The folders from the file's own up to the first one that exists, which is the one watched.
static QString NearestFolder(const QString& file) {
    QString folder = QFileInfo(file).absolutePath();
    while (!QFileInfo(folder).isDir() && folder != QFileInfo(folder).absolutePath())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

static void Arm(NativeFileWatch& native, const std::string& path) {
    QFileSystemWatcher& watcher = native.watcher;
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
    if (!watcher.directories().isEmpty())
        watcher.removePaths(watcher.directories());
    if (path.empty())
        return;
    const QString file = Watched(path);
    watcher.addPath(NearestFolder(file));
    if (QFileInfo::exists(file))
        watcher.addPath(file);
}

TFileWatch::TFileWatch(TComponent* owner) : TComponent(owner), native_(std::make_unique<NativeFileWatch>()) {
    native_->settle.setSingleShot(true);
    native_->settle.setInterval(100);
    const auto changed = [this] {
        // A replaced file is a new file, and a folder made since is nearer: watch anew.
        Arm(*native_, path_);
        native_->settle.start();
    };
    QObject::connect(&native_->watcher, &QFileSystemWatcher::directoryChanged, changed);
    QObject::connect(&native_->watcher, &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(&native_->settle, &QTimer::timeout, [this] { Fire(OnChange, this); });
}

TFileWatch::~TFileWatch() = default;

void TFileWatch::SetPath(const std::string& path) {
    path_ = path;
    native_->settle.stop();
    Arm(*native_, path);
}
