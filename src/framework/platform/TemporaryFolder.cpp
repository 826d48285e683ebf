/*
 * Makes a uniquely named folder with mkdtemp in the constructor and deletes it with its contents
 * in the destructor; an empty path marks failure and leaves nothing to delete.
 */
#include "framework/platform/TemporaryFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace KRN::Platform {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/" + prefix + "XXXXXX";
    // mkdtemp writes the chosen characters over the six X's, so it needs a writable, terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) != nullptr) {
        path = buffer.data();
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (!path.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
}

}  // namespace KRN::Platform
