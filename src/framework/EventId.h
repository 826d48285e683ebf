#pragma once

#include <array>
#include <cstddef>

namespace KRN {

// The name of an event as a fixed block of 32 bytes: the first 32 characters of a text,
// every byte after its first zero byte also zero. A text of 32 or more characters fills the
// block with no terminator, so texts that agree in their first 32 characters name one id.
class EventId {
public:
    static constexpr size_t kLength = 32;

    EventId() = default;
    explicit EventId(const char* text);

    const std::array<char, kLength>& Bytes() const { return bytes; }

    bool operator==(const EventId& other) const { return bytes == other.bytes; }
    // Byte order, so ids can key an ordered map.
    bool operator<(const EventId& other) const { return bytes < other.bytes; }

private:
    std::array<char, kLength> bytes{};
};

}  // namespace KRN
