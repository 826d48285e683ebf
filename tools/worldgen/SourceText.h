#pragma once

#include <map>
#include <string>
#include <vector>

namespace worldgen {

// Reading the generator's text sources: error collection with file and line, and the
// line tokenizer shared by the world, region and template files.

class Diagnostics {
public:
    // A draft run reports the objective chain's gaps as warnings and carries on, so a
    // designer can look at a map that is not finished yet.
    bool draft = false;
    // A test fixture is a piece of map without a story: its objective chain is not checked.
    bool fixture = false;

    void Error(const std::string& where, const std::string& message);
    void ChainError(const std::string& where, const std::string& message);
    bool Ok() const { return messages.empty(); }
    // Writes every message to stderr, one per line.
    void Print() const;

private:
    std::vector<std::string> messages;
};

// A file as numbered lines, or false when it cannot be read.
struct TextFile {
    std::string path;
    std::vector<std::string> lines;
    std::string Where(size_t index) const { return path + ":" + std::to_string(index + 1); }
};
[[nodiscard]] bool ReadTextFile(const std::string& path, TextFile& file);

// Splits a line into words at blanks. Double quotes group words ("Bear Trap", event="Reached
// Fudge") and are removed; a '#' that starts a word begins a comment. False on an open quote.
[[nodiscard]] bool Tokenize(const std::string& line, std::vector<std::string>& words);

// The words after a command: plain words in order, and the key=value words by key.
struct Arguments {
    std::vector<std::string> words;
    std::map<std::string, std::string> values;
    bool Has(const std::string& key) const { return values.count(key) != 0; }
    std::string Value(const std::string& key, const std::string& fallback = "") const;
};
Arguments SplitArguments(const std::vector<std::string>& words, size_t first);

// Whole-string decimal integer (optionally signed); false on anything else.
[[nodiscard]] bool ParseInt(const std::string& text, int& value);

}  // namespace worldgen
