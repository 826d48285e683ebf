/*
 * Turns a rejected piece of outside data into one debug line. Both reject functions end in
 * DebugOutput, and malformed XML is first recast as a rejection of the whole "document", so the
 * two kinds of report read alike.
 */
#include "framework/platform/DataRejection.h"

#include "framework/platform/DebugOutput.h"

namespace KRN::Platform {

DataPlace DataPlace::Numbered(const char* element, size_t index, int line) {
    return DataPlace{std::string(element) + " " + std::to_string(index), line};
}

std::string DescribePlace(const DataPlace& place) {
    if (place.line <= 0) {
        return place.element;
    }
    return place.element + " (line " + std::to_string(place.line) + ")";
}

void RejectData(const char* reader, const std::string& file, const DataPlace& place,
                const std::string& reason) {
    DebugOutput("!!! %s - %s: %s: %s !!!\n", reader, file.c_str(), DescribePlace(place).c_str(),
                reason.c_str());
}

void RejectMalformedXml(const char* reader, const std::string& file, int errorLine, const char* errorName) {
    // An empty file stops the parser before its first line.
    RejectData(reader, file, DataPlace{"document", errorLine > 0 ? errorLine : 1},
               std::string("not well-formed XML (") + (errorName != nullptr ? errorName : "") + ")");
}

}  // namespace KRN::Platform
