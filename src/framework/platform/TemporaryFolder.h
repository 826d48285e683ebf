#pragma once

#include <string>

namespace KRN::Platform {

// A new, empty folder only this user can enter, under $TMPDIR (or /tmp), its name starting
// with `prefix`; removed with everything in it when the object goes. Empty path when it
// could not be made.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace KRN::Platform
