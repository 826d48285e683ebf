#pragma once

#include <cstdint>

namespace KRN {

// An opaque 32-bit handle: generation 1 … 255 in the top byte, slot index in the low 24
// bits, 0 invalid. Each kind is its own type so a texture cannot be passed as a sound.
template <typename Tag>
struct Handle {
    uint32_t value = 0;

    static constexpr uint32_t kIndexBits = 24;
    static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr uint32_t kMaxSlots = 1u << kIndexBits;

    constexpr Handle() = default;
    constexpr explicit Handle(uint32_t value) : value(value) {}
    static constexpr Handle Make(uint32_t generation, uint32_t index) {
        return Handle((generation << kIndexBits) | (index & kIndexMask));
    }

    constexpr uint32_t Index() const { return value & kIndexMask; }
    constexpr uint32_t Generation() const { return value >> kIndexBits; }
    constexpr bool IsValid() const { return value != 0; }
    constexpr bool operator==(const Handle& other) const { return value == other.value; }
    constexpr bool operator!=(const Handle& other) const { return value != other.value; }
    constexpr bool operator<(const Handle& other) const { return value < other.value; }
};

struct TextureHandleTag;
struct AudioHandleTag;
struct VoiceHandleTag;

using TextureHandle = Handle<TextureHandleTag>;
using AudioHandle = Handle<AudioHandleTag>;
using VoiceHandle = Handle<VoiceHandleTag>;

}  // namespace KRN
