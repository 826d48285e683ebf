#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. With `enter`, it is also the working directory until then, so code that opens
// "resources/..." relative paths reads the files a test puts there.
class ScratchFolder {
public:
    explicit ScratchFolder(bool enter = false);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Writes `contents` to `relative` inside the folder, creating the folders on the way.
    void Write(const std::string& relative, const std::string& contents) const;
    // Copies a file into `relative` inside the folder.
    void Copy(const std::filesystem::path& from, const std::string& relative) const;

private:
    std::filesystem::path path;
    std::filesystem::path previousWorkingDirectory;
    bool entered = false;
};

}  // namespace TestSupport
