#pragma once

#include <string>

namespace KRN::Platform {

// Keeps a second copy of the program from running. The first copy holds an advisory lock on
// "Tarnholm.lock" and listens on the local socket "Tarnholm.socket" beside it; a later copy
// finds the lock taken, asks the first over the socket to bring its window forward, and
// stops. Both live in the user's private runtime folder ($XDG_RUNTIME_DIR when it is a folder
// of this user that nobody else can write to), otherwise in the save folder.
class SingleInstance {
public:
    enum class Result {
        // This is the only copy; the lock is held until destruction.
        First,
        // Another copy holds the lock; it has been asked to come forward.
        AnotherRunning,
        // No lock could be made (no usable folder); the program runs unguarded.
        Unavailable,
    };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The folder the lock and socket go into by default; empty when there is none.
    static std::string DefaultFolder();

    // `folder` empty means DefaultFolder().
    [[nodiscard]] Result Acquire(const std::string& folder = {});
    // Accepts waiting requests from later copies; true when at least one asked the window to
    // come forward. Never blocks.
    [[nodiscard]] bool TakeRaiseRequest();

private:
    void Release();
    bool Listen();
    static bool AskFirstToRaise(const std::string& socketPath);

    int lockDescriptor = -1;
    int listenDescriptor = -1;
    std::string socketPath;
};

// True when `path` is a folder owned by this user that no one else may write into, and not a
// symbolic link.
bool IsPrivateFolder(const std::string& path);

}  // namespace KRN::Platform
