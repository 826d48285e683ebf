/*
 * Creates a uniquely named temporary folder, optionally makes it the working directory, and undoes
 * both on destruction.
 */
#include "support/ScratchFolder.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace TestSupport {

ScratchFolder::ScratchFolder(bool enter) {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name is already taken, so another number is tried,
    // up to 100 times. An empty path afterwards means that none was free.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tarnholm-test-" + std::to_string(device()));
        if (std::filesystem::create_directory(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.empty()) {
        throw std::runtime_error("cannot create a scratch folder");
    }
    if (enter) {
        previousWorkingDirectory = std::filesystem::current_path();
        std::filesystem::current_path(path);
        entered = true;
    }
}

// Leaves the folder before removing it. The error_code overloads report failures without throwing,
// which a destructor must not do.
ScratchFolder::~ScratchFolder() {
    std::error_code error;
    if (entered) {
        std::filesystem::current_path(previousWorkingDirectory, error);
    }
    std::filesystem::remove_all(path, error);
}

// Replaces an existing file; binary mode keeps line ends exactly as given.
void ScratchFolder::Write(const std::string& relative, const std::string& contents) const {
    const auto target = path / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << contents;
}

// Without overwrite_existing, a second copy to the same place would fail.
void ScratchFolder::Copy(const std::filesystem::path& from, const std::string& relative) const {
    const auto target = path / relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(from, target, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace TestSupport
