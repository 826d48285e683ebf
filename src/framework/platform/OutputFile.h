#pragma once

#include <cstddef>
#include <string>

namespace KRN::Platform {

// A file written straight to the system, without the C library's buffering, so that a signal
// handler may write to it too: Write is async-signal-safe.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the file, or empties it. False when it cannot; `error` then says why.
    [[nodiscard]] bool Open(const std::string& path, std::string& error);
    // Writes all the bytes, or returns false.
    bool Write(const void* data, size_t size);
    // Flushes the file to disk and closes it; false when either fails.
    bool Close();
    bool IsOpen() const { return descriptor >= 0; }

private:
    int descriptor = -1;
};

}  // namespace KRN::Platform
