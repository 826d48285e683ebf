/*
 * Keeps one log file open per run and appends text to it. Starting a log closes an open one, thins
 * out the old files in the folder and only then creates the new file, so the count of kept runs
 * already allows for it. The open file is a single shared handle; while it is null, appending does
 * nothing, which lets callers append without asking whether a log exists.
 */
#include "framework/platform/DebugLog.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace KRN::Platform {

namespace {

constexpr const char* kPrefix = "tarnholm-";
constexpr const char* kSuffix = ".log";

std::FILE* logFile = nullptr;

// The name must be longer than prefix and suffix together, so something has to stand between them:
// "tarnholm-.log" is not taken for a log.
bool IsLogName(const std::string& name) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

// Names carry the start time, most significant first, so they sort oldest first.
void RemoveOldLogs(const std::string& folder, int keptRuns) {
    std::vector<std::string> logs;
    for (const std::string& name : ListFolder(folder)) {
        if (IsLogName(name) && IsRegularFile(folder + "/" + name)) {
            logs.push_back(name);
        }
    }
    // One place is left for the file about to be created. With 7 logs and keptRuns 5, keepOld is 4
    // and the first 3 names go. The loop adds to i rather than subtracting from the size, which
    // would wrap around when fewer logs than keepOld exist.
    const size_t keepOld = static_cast<size_t>(std::max(keptRuns - 1, 0));
    for (size_t i = 0; i + keepOld < logs.size(); ++i) {
        (void)RemoveFile(folder + "/" + logs[i]);
    }
}

}  // namespace

std::string StartDebugLog(const std::string& folder, const std::string& firstLine, int keptRuns) {
    StopDebugLog();
    if (folder.empty() || keptRuns < 1) {
        return {};
    }
    if (!CreateFolder(folder)) {
        DebugOutput("!!! DebugLog::Start - cannot make the log folder %s !!!\n", folder.c_str());
        return {};
    }
    RemoveOldLogs(folder, keptRuns);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "";
    if (localtime_r(&now, &local) != nullptr) {
        (void)std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    const std::string path = folder + "/" + kPrefix + stamp + "-" + std::to_string(::getpid()) + kSuffix;
    // The "e" closes the file in programs started from this one.
    logFile = std::fopen(path.c_str(), "we");
    if (logFile == nullptr) {
        DebugOutput("!!! DebugLog::Start - cannot write %s !!!\n", path.c_str());
        return {};
    }
    AppendToDebugLog(firstLine + "\n");
    return path;
}

void StopDebugLog() {
    if (logFile != nullptr) {
        std::fclose(logFile);
        logFile = nullptr;
    }
}

void AppendToDebugLog(const std::string& text) {
    if (logFile == nullptr) {
        return;
    }
    std::fputs(text.c_str(), logFile);
    std::fflush(logFile);
}

}  // namespace KRN::Platform
