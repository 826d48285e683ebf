/*
 * Writes bytes to a file through bare system calls, holding one descriptor that is negative
 * whenever no file is open. Open closes an earlier file before replacing it, and Close syncs,
 * closes and resets the descriptor, so Open and the destructor can call it whether or not a file
 * is open.
 */
#include "framework/platform/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/platform/FileSystem.h"

namespace KRN::Platform {

OutputFile::~OutputFile() {
    Close();
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    Close();
    const std::string mapped = MapPath(path);
    if (mapped.empty() || mapped.size() > kMaxPathLength) {
        error = "the file name is empty or too long";
        return false;
    }
    descriptor = ::open(mapped.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool OutputFile::Write(const void* data, size_t size) {
    if (descriptor < 0) {
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // The system may take fewer bytes than asked, say 300 of 1000; the loop then goes on with
        // the remaining 700.
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool OutputFile::Close() {
    if (descriptor < 0) {
        return true;
    }
    // Both steps run even if the sync fails, so the descriptor is given back either way.
    const bool synced = ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    descriptor = -1;
    return synced && closed;
}

}  // namespace KRN::Platform
