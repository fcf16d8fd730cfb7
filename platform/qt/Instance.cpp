#include "platform/Instance.h"

#include "platform/Exception.h"
#include "platform/qt/QtSupport.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// The launcher of a session holds a lock that ends with its process and listens on a local socket beside it;
// a later start that finds the lock taken asks through the socket. Both live in the user's runtime folder,
// which no other user may enter.

namespace {

constexpr char kSummon[] = "summon\n";
constexpr char kAnswer[] = "ok\n";
constexpr auto kPatience = std::chrono::seconds(5);

// A folder of this user's alone, or empty when there is none to be had.
std::string RuntimeFolder() {
    const auto ours = [](const std::string& folder) {
        struct stat info;
        return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
               (info.st_mode & 077) == 0;
    };
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && ours(runtime))
        return runtime;
    const std::string fallback = "/tmp/quickshelf-" + std::to_string(::getuid());
    ::mkdir(fallback.c_str(), 0700);
    return ours(fallback) ? fallback : "";
}

// The desktop the launcher shows on: its X display (host and number, not the screen), else its Wayland one.
std::string DisplayKey() {
    std::string key;
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        std::string name = display;
        const auto colon = name.rfind(':');
        std::string host = colon == std::string::npos ? "" : name.substr(0, colon);
        std::string number = colon == std::string::npos ? name : name.substr(colon + 1);
        if (host == "unix")
            host.clear();
        number = number.substr(0, number.find('.'));
        key = "x11-" + (host.empty() ? "" : host + "-") + number;
    } else if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) {
        key = std::string("wayland-") + wayland;
    } else {
        key = "none";
    }
    for (char& c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_')
            c = '_';
    return key;
}

bool AddressOf(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// The peer is a program of this user: nobody else may summon the launcher, nor answer for it.
bool SameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Waits until the socket can be read, or the time is up.
bool WaitToRead(int fd, std::chrono::steady_clock::time_point until) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Asks the launcher that holds the session to come out; true once it said it did.
bool Summon(const std::string& socketPath, std::chrono::steady_clock::time_point until) {
    sockaddr_un address;
    if (!AddressOf(socketPath, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool answered = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && SameUser(fd) &&
        ::send(fd, kSummon, sizeof kSummon - 1, MSG_NOSIGNAL) == ssize_t(sizeof kSummon - 1) && WaitToRead(fd, until)) {
        char answer[sizeof kAnswer] = {};
        answered = ::recv(fd, answer, sizeof answer - 1, 0) == ssize_t(sizeof kAnswer - 1) &&
                   std::strcmp(answer, kAnswer) == 0;
    }
    ::close(fd);
    return answered;
}

// One later start asking: read its request when it comes, answer, and let it go.
void Serve(int connection, const std::function<void()>& summoned) {
    if (!SameUser(connection)) {
        ::close(connection);
        return;
    }
    auto* readable = new QSocketNotifier(connection, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(readable, &QSocketNotifier::activated, readable, [readable, connection, summoned] {
        char request[sizeof kSummon] = {};
        const ssize_t got = ::recv(connection, request, sizeof request - 1, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got == ssize_t(sizeof kSummon - 1) && std::strcmp(request, kSummon) == 0) {
            Fire(summoned);
            (void)!::send(connection, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        readable->setEnabled(false);
        readable->deleteLater();
        ::close(connection);
    });
}

bool Listen(const std::string& socketPath, std::function<void()> summoned) {
    sockaddr_un address;
    if (!AddressOf(socketPath, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    ::unlink(socketPath.c_str());  // a killed launcher's socket: the lock says it is gone
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    // The socket lives as long as the program; its watch goes with the toolkit.
    auto* incoming = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(incoming, &QSocketNotifier::activated, incoming, [fd, summoned] {
        for (int connection; (connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;)
            Serve(connection, summoned);
    });
    return true;
}

}  // namespace

bool ClaimDesktopSession(std::function<void()> summoned) {
    const std::string folder = RuntimeFolder();
    if (folder.empty())
        return true;  // nowhere to meet: run, as before, rather than not at all
    const std::string name = folder + "/quickshelf-" + DisplayKey();
    const int lock = ::open((name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return true;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
            // Held while the program runs; it ends with the process, however that ends.
            Listen(name + ".socket", std::move(summoned));
            return true;
        }
        // The launcher of the session may still be starting: its socket comes a moment after its lock.
        if (Summon(name + ".socket", until)) {
            ::close(lock);
            return false;
        }
        if (std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::close(lock);
    throw Exception("Quickshelf is already running on this desktop, but it does not answer.\n"
                    "End it (for example: pkill -x quickshelf) and start Quickshelf again.");
}
