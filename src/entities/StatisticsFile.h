#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "entities/CharacterStatistics.h"

// Reads the class statistics file ("resources/xml/CharacterStats.xml"):
//
//   <?xml version="1.0"?>                   the declaration is required: the root is the
//   <AnyName>                               document's second top-level node
//     <Brawler>                             the brawler's section is the root's first child,
//       <Health Type="0" Increace="22" base="130"/>    found by position; one element per
//       ...                                            statistic (the element name is free)
//     </Brawler>
//     <Cyborg>...</Cyborg>                  the other classes are found by name among the
//     <Gunslinger>...</Gunslinger>          siblings after the first section
//     <Sniper>...</Sniper>
//     <Medic>...</Medic>
//   </AnyName>
//
// Type is the statistic index (0 … 5), Increace (spelled so) the gain per level and base the
// value at level 0. A statistic element without all three attributes as numbers, with a
// value that is not a finite float or with a Type outside 0 … 5 is skipped; a later element of the
// same Type replaces an earlier one.
namespace StatisticsFile {

inline constexpr const char* kPath = "resources/xml/CharacterStats.xml";

// The rows of the section of a character kind (CharacterKind): the brawler's by position,
// any other kind's under its class name. Nothing when the text is not well-formed XML or has
// no such section. Each rejection (of the file or of a skipped statistic) writes one debug
// line naming `source`, the element and its line.
std::optional<std::vector<StatRow>> ReadSection(const char* text, size_t size, int characterKind,
                                                const std::string& source = kPath);
// The same from a file; nothing also when it cannot be read.
std::optional<std::vector<StatRow>> ReadSectionFromFile(const std::string& path, int characterKind);

}  // namespace StatisticsFile
