#pragma once

#include <functional>
#include <string>

namespace KRN::Platform {

// The framework's debug channel: one whole line per call, formatted printf-style and cut at
// 255 characters, written to stderr and to the run's log file (DebugLog.h). Lines follow the form
// "!!! Class::Method - message !!!\n".
void DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture the channel: while a sink is set, lines go to it instead of stderr.
using DebugSink = std::function<void(const std::string& line)>;
void SetDebugSink(DebugSink sink);

}  // namespace KRN::Platform
