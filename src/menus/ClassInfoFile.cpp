/*
 * Splits a text into one line per class, in class order, each holding a summary and details
 * separated by tabs; faulty lines are reported and what could be read is still returned.
 */
#include "menus/ClassInfoFile.h"

#include "framework/platform/DataRejection.h"

ClassTexts ParseClassInfo(std::string_view text, const std::string& source) {
    const auto reject = [&](int i, const char* reason) {
        KRN::Platform::RejectData("NewGameState::ReadClassInfo", source,
                                  KRN::Platform::DataPlace{NewGameState::kClassNames[i], i + 1}, reason);
    };
    ClassTexts texts;
    size_t lineStart = 0;
    for (int i = 0; i < NewGameState::kClassCount; ++i) {
        // A last line without a line break leaves lineStart at size + 1, so the test cannot be for
        // equality.
        if (lineStart >= text.size()) {
            reject(i, "the file ends before this line: this class and those after it have no texts");
            break;
        }
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        const size_t firstTab = line.find('\t');
        // Without a tab the whole line becomes the summary and the details stay empty.
        texts.summaries[i] = std::string(line.substr(0, firstTab));
        if (firstTab == std::string_view::npos) {
            reject(i, "no tab between the summary and the details");
            continue;
        }
        const std::string_view rest = line.substr(firstTab + 1);
        const size_t secondTab = rest.find('\t');
        if (secondTab == std::string_view::npos) {
            texts.details[i] = std::string(rest);
            continue;
        }
        // A second tab becomes a line break: "A\tB\tC" gives summary "A" and details "B\nC".
        texts.details[i] =
            std::string(rest.substr(0, secondTab)) + "\n" + std::string(rest.substr(secondTab + 1));
    }
    return texts;
}
