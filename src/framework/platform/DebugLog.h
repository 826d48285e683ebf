#pragma once

#include <string>

namespace KRN::Platform {

// The debug lines of a run also go to a log file, so a player can attach it to a report. One
// file per run, "tarnholm-YYYYMMDD-HHMMSS-PID.log", in the log folder; the oldest are removed
// so the last few runs stay.
inline constexpr int kKeptDebugLogs = 5;

// Creates `folder` when missing, removes the oldest logs there so that `keptRuns` remain with
// the new one, opens the new file and writes `firstLine` and a line end into it. Returns the file's path,
// empty when no log could be written (the lines then go to stderr only).
std::string StartDebugLog(const std::string& folder, const std::string& firstLine,
                          int keptRuns = kKeptDebugLogs);
// Closes the log; later lines go to stderr only.
void StopDebugLog();

// Appends text as it stands (a debug line, a message box's text with its line end) to the log
// when one is open. Each call is flushed at once, so a crash keeps everything before it.
void AppendToDebugLog(const std::string& text);

}  // namespace KRN::Platform
