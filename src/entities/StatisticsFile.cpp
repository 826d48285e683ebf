/*
 * Turns one class's section of an XML text into a list of statistic rows. ReadSectionFromFile
 * loads the text and hands it to ReadSection, which parses it, finds the section and reads its
 * elements one by one. A failure of the file or section returns nothing, while a bad element is
 * reported and skipped. A section without usable elements thus gives an empty list, not nothing.
 */
#include "entities/StatisticsFile.h"

#include <tinyxml2.h>

#include <cmath>
#include <limits>

#include "entities/CharacterKind.h"
#include "framework/platform/DataRejection.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

using KRN::Platform::DataPlace;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

constexpr const char* kReader = "StatisticsFile::ReadSection";

DataPlace PlaceOf(const XMLNode* node, const char* name) {
    return DataPlace{name, node->GetLineNum()};
}

// The section of the kind, or null with the rejection written.
const XMLElement* FindSection(const tinyxml2::XMLDocument& document, int characterKind,
                              const std::string& source) {
    // Nodes are taken by position, without checking their kind. If the root is the sole top-level
    // node, it is taken for the declaration and the file is rejected; a comment between the two
    // would be taken for the root.
    const XMLNode* declaration = document.FirstChild();
    const XMLNode* root = declaration != nullptr ? declaration->NextSibling() : nullptr;
    if (root == nullptr) {
        KRN::Platform::RejectData(
            kReader, source,
            declaration == nullptr ? DataPlace{"document", 1} : PlaceOf(declaration, "declaration"),
            "no root after the declaration");
        return nullptr;
    }
    const XMLElement* rootElement = root->ToElement();
    const DataPlace rootPlace = PlaceOf(root, rootElement != nullptr ? rootElement->Name() : "root");
    const XMLNode* first = root->FirstChild();
    const XMLElement* section = nullptr;
    if (first != nullptr) {
        // FirstChild also returns comments, so one placed before the brawler's section makes
        // ToElement null and the section is rejected. For the other kinds the search starts after
        // the first child, so a Medic section in first place is not found.
        section = characterKind == CharacterKind::Brawler
                      ? first->ToElement()
                      : first->NextSiblingElement(ClassNameOfKind(characterKind));
    }
    if (section == nullptr) {
        KRN::Platform::RejectData(kReader, source, rootPlace,
                                  characterKind == CharacterKind::Brawler
                                      ? "its first child is not the Brawler section"
                                      : std::string("no ") + ClassNameOfKind(characterKind) + " section");
    }
    return section;
}

// Statistics are kept as floats: a value a float cannot hold is as unusable as none.
bool FitsAFloat(double value) {
    // The absolute value covers both signs. 1e39 is a finite double but above the largest float,
    // about 3.4e38, so it is refused.
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// A statistic row, or nothing with the rejection written.
std::optional<StatRow> ReadRow(const XMLElement& element, const std::string& source) {
    // Returning nullopt lets each check report and leave in one statement.
    const auto reject = [&](const std::string& reason) {
        KRN::Platform::RejectData(kReader, source, PlaceOf(&element, element.Name()), reason);
        return std::nullopt;
    };
    StatRow row;
    // A missing attribute and one that is no number both fail here. Type="0" Increace="22"
    // base="130" passes and gives type 0, increase 22 and base 130.
    if (element.QueryIntAttribute("Type", &row.type) != tinyxml2::XML_SUCCESS ||
        element.QueryDoubleAttribute("Increace", &row.increase) != tinyxml2::XML_SUCCESS ||
        element.QueryDoubleAttribute("base", &row.base) != tinyxml2::XML_SUCCESS) {
        return reject("needs Type, Increace and base as numbers; skipped");
    }
    if (row.type < 0 || row.type >= StatIndex::Count) {
        return reject("Type " + std::to_string(row.type) + " is not a statistic (0 to 5); skipped");
    }
    if (!FitsAFloat(row.increase) || !FitsAFloat(row.base)) {
        return reject("Increace or base does not fit a float; skipped");
    }
    return row;
}

}  // namespace

namespace StatisticsFile {

std::optional<std::vector<StatRow>> ReadSection(const char* text, size_t size, int characterKind,
                                                const std::string& source) {
    tinyxml2::XMLDocument document;
    // Null text returns nothing without writing a debug line.
    if (text == nullptr) {
        return std::nullopt;
    }
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        KRN::Platform::RejectMalformedXml(kReader, source, document.ErrorLineNum(), document.ErrorName());
        return std::nullopt;
    }
    const XMLElement* section = FindSection(document, characterKind, source);
    if (section == nullptr) {
        return std::nullopt;
    }
    std::vector<StatRow> rows;
    for (const XMLElement* element = section->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        // Rows are copied out by value, because the elements go with `document` on return.
        // Repeated Types all stay in the list, in file order.
        if (const std::optional<StatRow> row = ReadRow(*element, source)) {
            rows.push_back(*row);
        }
    }
    return rows;
}

std::optional<std::vector<StatRow>> ReadSectionFromFile(const std::string& path, int characterKind) {
    // A folder is no file: ReadWholeFile refuses it.
    const std::optional<std::string> text = KRN::Platform::ReadWholeFile(path);
    if (!text) {
        KRN::Platform::DebugOutput("!!! StatisticsFile::ReadSectionFromFile - cannot read %s !!!\n",
                                   path.c_str());
        return std::nullopt;
    }
    // The path serves as the source name, so rejections point at the file.
    return ReadSection(text->data(), text->size(), characterKind, path);
}

}  // namespace StatisticsFile
