/*
 * Chooses one image from the directory of a Windows icon file without decoding pixels. It checks
 * the header, walks the directory entries, drops those whose data falls outside the bytes, and
 * keeps the best of the rest by IsBetter. The result holds offsets into the caller's bytes, not a
 * copy.
 */
#include "framework/platform/IconFile.h"

namespace KRN::Platform {

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 16;

unsigned ReadU16(std::string_view bytes, size_t at) {
    // Low byte first: 0x20 0x01 gives 0x0120, or 288. The casts keep bytes from 0x80 up from
    // turning negative where char is signed. There is no bounds check, so callers test the size
    // beforehand.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

uint32_t ReadU32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(ReadU16(bytes, at)) | static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16;
}

// Better means: exactly the wanted size first, then larger, then deeper colour.
bool IsBetter(const IconImage& candidate, const IconImage& best, int wantedSize) {
    const bool candidateExact = candidate.width == wantedSize && candidate.height == wantedSize;
    const bool bestExact = best.width == wantedSize && best.height == wantedSize;
    if (candidateExact != bestExact) {
        return candidateExact;
    }
    const int candidateArea = candidate.width * candidate.height;
    const int bestArea = best.width * best.height;
    if (!candidateExact && candidateArea != bestArea) {
        return candidateArea > bestArea;
    }
    // Equal depth is not better, so the earlier entry stays. For a wanted size of 32, a 32 × 32
    // image with 8 bits beats a 256 × 256 one with 32 bits.
    return candidate.bitsPerPixel > best.bitsPerPixel;
}

}  // namespace

std::optional<IconImage> SelectIconImage(std::string_view bytes, int wantedSize) {
    if (bytes.size() < kHeaderSize || ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != 1) {
        return std::nullopt;
    }
    const size_t count = ReadU16(bytes, 4);
    // The whole directory must be present before an entry is read: 3 images need 6 + 3 × 16 = 54
    // bytes.
    if (count == 0 || bytes.size() < kHeaderSize + count * kEntrySize) {
        return std::nullopt;
    }
    std::optional<IconImage> best;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = kHeaderSize + i * kEntrySize;
        IconImage image;
        // A stored 0 means 256 pixels.
        image.width =
            static_cast<unsigned char>(bytes[entry]) == 0 ? 256 : static_cast<unsigned char>(bytes[entry]);
        image.height = static_cast<unsigned char>(bytes[entry + 1]) == 0
                           ? 256
                           : static_cast<unsigned char>(bytes[entry + 1]);
        image.directoryEntry = entry;
        image.bitsPerPixel = static_cast<int>(ReadU16(bytes, entry + 6));
        image.size = ReadU32(bytes, entry + 8);
        image.offset = ReadU32(bytes, entry + 12);
        // The offset is tested first so that the subtraction cannot wrap around. A bad entry is
        // skipped and the others still compete.
        if (image.size == 0 || image.offset > bytes.size() || image.size > bytes.size() - image.offset) {
            continue;
        }
        image.isPng =
            image.size >= 8 && bytes.substr(image.offset, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
        if (!best || IsBetter(image, *best, wantedSize)) {
            best = image;
        }
    }
    return best;
}

}  // namespace KRN::Platform
