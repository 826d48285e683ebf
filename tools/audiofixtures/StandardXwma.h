#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Rewrites one of our XWMA files as a standard one, laid out as the common encoders write them:
// "fmt " without encoder data (18 bytes, cbSize 0), which tells a decoder to expect the
// standard stream settings — variable block sizes, the bit reservoir and VLC-coded exponents —
// and a "dpds" table counting one whole frame of decoded audio per packet.
//
// Our encoder codes every packet as one frame of one full-length block with VLC-coded
// exponents. The same frames are re-framed here: each block gets the block-size fields
// (naming the full length) that variable block sizes add, and the frames are laid end to end
// across the packets with the reservoir's packet headers, each frame starting in one packet
// and ending in the next. A silent frame in front fills the first packet's start, so the
// decoded sound is the original one frame later. Nothing is re-encoded: the decoded samples
// are exactly those of the original file.
namespace StandardXwma {

[[nodiscard]] bool Convert(const std::vector<uint8_t>& ours, std::vector<uint8_t>& standard,
                           std::string& error);

}  // namespace StandardXwma
