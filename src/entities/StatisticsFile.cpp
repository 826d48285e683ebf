#include "entities/StatisticsFile.h"

#include <tinyxml2.h>

#include <cmath>
#include <limits>

#include "entities/CharacterKind.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

const XMLElement* FindSection(const tinyxml2::XMLDocument& document, int characterKind) {
    const XMLNode* declaration = document.FirstChild();
    const XMLNode* root = declaration != nullptr ? declaration->NextSibling() : nullptr;
    const XMLNode* first = root != nullptr ? root->FirstChild() : nullptr;
    if (first == nullptr) {
        return nullptr;
    }
    if (characterKind == CharacterKind::Brawler) {
        return first->ToElement();
    }
    return first->NextSiblingElement(ClassNameOfKind(characterKind));
}

// Statistics are kept as floats: a value a float cannot hold is as unusable as none.
bool FitsAFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::optional<StatRow> ReadRow(const XMLElement& element) {
    StatRow row;
    if (element.QueryIntAttribute("Type", &row.type) != tinyxml2::XML_SUCCESS ||
        element.QueryDoubleAttribute("Increace", &row.increase) != tinyxml2::XML_SUCCESS ||
        element.QueryDoubleAttribute("base", &row.base) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    if (row.type < 0 || row.type >= StatIndex::Count || !FitsAFloat(row.increase) || !FitsAFloat(row.base)) {
        return std::nullopt;
    }
    return row;
}

}  // namespace

namespace StatisticsFile {

std::optional<std::vector<StatRow>> ReadSection(const char* text, size_t size, int characterKind) {
    tinyxml2::XMLDocument document;
    if (text == nullptr || document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const XMLElement* section = FindSection(document, characterKind);
    if (section == nullptr) {
        return std::nullopt;
    }
    std::vector<StatRow> rows;
    for (const XMLElement* element = section->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        if (const std::optional<StatRow> row = ReadRow(*element)) {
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
    auto rows = ReadSection(text->data(), text->size(), characterKind);
    if (!rows) {
        KRN::Platform::DebugOutput("!!! StatisticsFile::ReadSectionFromFile - %s has no %s section !!!\n",
                                   path.c_str(), ClassNameOfKind(characterKind));
    }
    return rows;
}

}  // namespace StatisticsFile
