/*
 * Decides by an exclusive file lock which process is first, and lets later ones send it a short
 * message over a local socket. Acquire picks a folder, checks it, takes the lock and then either
 * listens or sends the message; TakeRaiseRequest drains what has arrived at the holder. The lock
 * alone decides the answer: a socket that cannot be set up still leaves Acquire returning First.
 */
#include "framework/platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "framework/platform/FileSystem.h"

namespace KRN::Platform {

namespace {

constexpr const char* kLockName = "/Tarnholm.lock";
constexpr const char* kSocketName = "/Tarnholm.socket";
constexpr const char kRaiseRequest[] = "raise\n";

// The path and its terminator must both fit in sun_path, so a path exactly as long as the array is
// refused. SocketAddress copies without a check of its own and relies on this.
bool FitsSocketAddress(const std::string& path) {
    return path.size() < sizeof(sockaddr_un{}.sun_path);
}

sockaddr_un SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

}  // namespace

bool IsPrivateFolder(const std::string& path) {
    struct stat info;
    // lstat does not follow a link, so a symbolic link to a folder fails the directory test below.
    if (path.empty() || path[0] != '/' || ::lstat(path.c_str(), &info) != 0) {
        return false;
    }
    // Mode 0755 passes and 0775 does not: others may read the folder, but only the owner may
    // write.
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string SingleInstance::DefaultFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && IsPrivateFolder(runtime)) {
        return runtime;
    }
    const std::string roaming = RoamingDataFolder();
    if (roaming.empty()) {
        return {};
    }
    const std::string saves = roaming + "/Tarnholm";
    if (!CreateFolder(saves) || !IsPrivateFolder(saves)) {
        return {};
    }
    return saves;
}

SingleInstance::~SingleInstance() {
    Release();
}

void SingleInstance::Release() {
    // The socket goes before the lock: while the lock is still held no other copy can have bound a
    // new socket at this path, so the unlink removes only our own.
    if (listenDescriptor >= 0) {
        ::close(listenDescriptor);
        listenDescriptor = -1;
        ::unlink(socketPath.c_str());
    }
    if (lockDescriptor >= 0) {
        ::close(lockDescriptor);
        lockDescriptor = -1;
    }
}

SingleInstance::Result SingleInstance::Acquire(const std::string& requestedFolder) {
    Release();
    const std::string folder = requestedFolder.empty() ? DefaultFolder() : requestedFolder;
    if (!IsPrivateFolder(folder)) {
        return Result::Unavailable;
    }
    const std::string lockPath = folder + kLockName;
    socketPath = folder + kSocketName;
    // O_NOFOLLOW refuses a lock file that is a symbolic link. Release leaves the file on disk,
    // since the lock on it, not its presence, is what counts.
    const int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return Result::Unavailable;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it. EWOULDBLOCK means another process holds the
        // lock; any other error means locking itself failed.
        const bool taken = errno == EWOULDBLOCK;
        ::close(descriptor);
        if (!taken) {
            return Result::Unavailable;
        }
        AskFirstToRaise(socketPath);
        return Result::AnotherRunning;
    }
    lockDescriptor = descriptor;
    // Holding the lock, any socket file left here is from a copy that has ended.
    Listen();
    return Result::First;
}

bool SingleInstance::Listen() {
    if (!FitsSocketAddress(socketPath)) {
        return false;
    }
    ::unlink(socketPath.c_str());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return false;
    }
    const sockaddr_un address = SocketAddress(socketPath);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(descriptor, 4) != 0) {
        ::close(descriptor);
        return false;
    }
    listenDescriptor = descriptor;
    return true;
}

bool SingleInstance::AskFirstToRaise(const std::string& path) {
    if (!FitsSocketAddress(path)) {
        return false;
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return false;
    }
    const sockaddr_un address = SocketAddress(path);
    bool sent = false;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // The terminator is not sent, so six bytes go out. MSG_NOSIGNAL turns a closed peer into
        // an error instead of a SIGPIPE.
        sent = ::send(descriptor, kRaiseRequest, sizeof kRaiseRequest - 1, MSG_NOSIGNAL) > 0;
    }
    ::close(descriptor);
    return sent;
}

bool SingleInstance::TakeRaiseRequest() {
    if (listenDescriptor < 0) {
        return false;
    }
    bool raise = false;
    // The listening socket is non-blocking, so accept4 fails once no connection is waiting and the
    // loop ends. Several waiting requests become a single true.
    for (;;) {
        const int client = ::accept4(listenDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            break;
        }
        // The later copy writes right after connecting; wait a moment for it at most.
        const timeval timeout{0, 200000};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // Only this user's own processes may ask (the folder is private; this checks again).
        ucred credentials{};
        socklen_t length = sizeof credentials;
        const bool ownUser = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
                             credentials.uid == ::getuid();
        char buffer[sizeof kRaiseRequest] = {};
        const ssize_t received = ::recv(client, buffer, sizeof buffer - 1, 0);
        if (ownUser && received == static_cast<ssize_t>(sizeof kRaiseRequest - 1) &&
            std::memcmp(buffer, kRaiseRequest, sizeof kRaiseRequest - 1) == 0) {
            raise = true;
        }
        ::close(client);
    }
    return raise;
}

}  // namespace KRN::Platform
