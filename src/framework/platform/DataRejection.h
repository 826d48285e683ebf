#pragma once

#include <cstddef>
#include <string>

namespace KRN::Platform {

// Where a rejected piece of an outside data file stands: the element as the file's format
// names it ("Tile 4", "Frame 1 of Animation 0", "Sniper") and the line it starts on. Line 0
// means the piece has no line of its own (a file that holds nothing at all).
struct DataPlace {
    std::string element;
    int line = 0;

    // The `index`th element of that name among its siblings, counted from 0: "Tile 4".
    static DataPlace Numbered(const char* element, size_t index, int line);
};

// "Tile 4 (line 12)"; the element alone without a line.
std::string DescribePlace(const DataPlace& place);

// The one debug line of a rejection, naming the reader, the file, the place and the reason:
//   "!!! World::Load - world.xml: Tile 4 (line 12): no event attribute !!!\n"
// Every reader of outside data reports through here, so a maintainer handed a broken file
// always learns which line to look at.
void RejectData(const char* reader, const std::string& file, const DataPlace& place,
                const std::string& reason);
// The rejection of a file that is not well-formed XML, at the line the XML parser stopped on,
// with the parser's name for the error ("XML_ERROR_MISMATCHED_ELEMENT").
void RejectMalformedXml(const char* reader, const std::string& file, int errorLine, const char* errorName);

}  // namespace KRN::Platform
