/*
 * Turns text sources into words, key=value arguments and integers, and collects the errors met on
 * the way. ReadTextFile fills the lines, Tokenize cuts one line into words, and SplitArguments
 * sorts those words from a given index on. Reading and parsing failures come back as false, so the
 * caller has to pass them to Diagnostics.
 */
#include "SourceText.h"

#include <charconv>
#include <cstdio>
#include <fstream>

namespace worldgen {

void Diagnostics::Error(const std::string& where, const std::string& message) {
    messages.push_back(where.empty() ? message : where + ": " + message);
}

// Draft warnings go straight to stderr and are not stored, so they leave Ok unchanged.
void Diagnostics::ChainError(const std::string& where, const std::string& message) {
    if (draft) {
        std::fprintf(stderr, "worldgen: warning: %s%s\n", where.empty() ? "" : (where + ": ").c_str(),
                     message.c_str());
    } else {
        Error(where, message);
    }
}

void Diagnostics::Print() const {
    for (const std::string& message : messages) {
        std::fprintf(stderr, "worldgen: %s\n", message.c_str());
    }
}

bool ReadTextFile(const std::string& path, TextFile& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    file.path = path;
    file.lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode can leave the '\r' of a CRLF ending, since getline removes just the '\n'.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        file.lines.push_back(line);
    }
    return true;
}

bool Tokenize(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
            continue;
        }
        if (c == '#' && !inWord) {
            break;
        }
        // Set before the quote test, so "" still yields an empty word; a quote opening mid-word,
        // as in event="Reached Fudge", extends that word.
        inWord = true;
        if (c == '"') {
            quoted = true;
        } else {
            word += c;
        }
    }
    if (quoted) {
        return false;
    }
    if (inWord) {
        words.push_back(word);
    }
    return true;
}

std::string Arguments::Value(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

Arguments SplitArguments(const std::vector<std::string>& words, size_t first) {
    Arguments arguments;
    for (size_t i = first; i < words.size(); ++i) {
        // The first '=' splits: a=b=c gives key a, value b=c. A word starting with '=' stays
        // plain, and a repeated key keeps its last value.
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            arguments.words.push_back(words[i]);
        } else {
            arguments.values[words[i].substr(0, equals)] = words[i].substr(equals + 1);
        }
    }
    return arguments;
}

bool ParseInt(const std::string& text, int& value) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [rest, error] = std::from_chars(begin, end, value);
    // Requiring rest == end rejects "12a", though value already holds 12 by then; an out-of-range
    // number leaves value untouched.
    return begin != end && error == std::errc() && rest == end;
}

}  // namespace worldgen
