/*
 * Formats a debug line into a fixed buffer and hands it either to the sink or to stderr and the
 * log file. With a sink set, the log file gets nothing either.
 */
#include "framework/platform/DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "framework/platform/DebugLog.h"

namespace KRN::Platform {

namespace {
DebugSink& Sink() {
    // Built on first use, so the channel also works during the start-up of other static objects.
    static DebugSink sink;
    return sink;
}
}  // namespace

void DebugOutput(const char* format, ...) {
    // 255 characters and the terminator, as the channel has always cut long lines.
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (written < 0) {
        return;
    }
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::fputs(line, stderr);
    std::fflush(stderr);
    AppendToDebugLog(line);
}

void SetDebugSink(DebugSink sink) {
    Sink() = std::move(sink);
}

}  // namespace KRN::Platform
