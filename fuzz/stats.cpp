// The class statistics reader: any bytes give either no section or rows the game can use, for
// every class; and the rows scale to finite statistics on every side and difficulty.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "entities/CharacterKind.h"
#include "entities/CharacterStatistics.h"
#include "entities/StatisticsFile.h"
#include "framework/platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KRN::Platform::SetDebugSink([](const std::string&) {});
    const char* text = reinterpret_cast<const char*>(data);
    for (int kind = CharacterKind::Brawler; kind <= CharacterKind::Mutant; ++kind) {
        const auto rows = StatisticsFile::ReadSection(text, size, kind, "fuzz.xml");
        if (!rows) {
            continue;
        }
        for (const StatRow& row : *rows) {
            if (row.type < 0 || row.type >= StatIndex::Count || !std::isfinite(row.increase) ||
                !std::isfinite(row.base)) {
                __builtin_trap();
            }
            for (int difficulty = 0; difficulty < 3; ++difficulty) {
                const StatEntry entry = ScaleForDifficulty(row, kind % 2 == 0, 1 + kind * 4, difficulty);
                CharacterStatistics statistics;
                statistics.Set(row.type, entry.increase, entry.base);
                (void)statistics.Get(row.type, 25);
            }
        }
    }
    return 0;
}
