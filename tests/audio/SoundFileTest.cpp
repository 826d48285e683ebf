/*
 * Tests loading a sound in its two stages. ReadSoundFile splits RIFF bytes into a type, a format
 * block, data and a packet table; DecodeSoundFile turns those into float samples at a requested
 * rate, in mono or stereo. The reader tests damage the container, while the decoder tests build on
 * files the reader accepts and vary what is inside. Most inputs are put together in memory with
 * SoundBytes; the XWMA sounds that must really decode come from fixture files. LoadSoundFile is
 * used where a test needs both stages from a path.
 */
#include "framework/sdl/SoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SoundBytes.h"

using namespace KRN::KRN_IMPLEMENTATION;
using SoundBytes::Bytes;
using SoundBytes::Chunk;
using SoundBytes::Riff;

namespace {

// Silence for a data chunk: 32 frames in the mono 16-bit layout of PcmFormat.
const Bytes kSilence16 = Bytes(64, 0);

Bytes PcmFormat() {
    return SoundBytes::Format(1, 1, 44100, 16);
}

// A mono WMA format block of 28 bytes: the 18 common ones, then the ten extra bytes that the size
// field announces, all zero here. `blockAlign` is the size of one packet, so it decides how many
// packets a data chunk holds.
Bytes WmaFormat(uint16_t blockAlign) {
    Bytes out;
    SoundBytes::AppendU16(out, 0x0161);
    SoundBytes::AppendU16(out, 1);
    SoundBytes::AppendU32(out, 44100);
    SoundBytes::AppendU32(out, 6000);
    SoundBytes::AppendU16(out, blockAlign);
    SoundBytes::AppendU16(out, 16);
    SoundBytes::AppendU16(out, 10);
    out.insert(out.end(), 10, 0);
    return out;
}

// Body of a "dpds" chunk. Entries are running totals of decoded bytes, one for each packet: 4096,
// 8192 means two packets of 2048 frames each in 16-bit mono.
Bytes Table(std::vector<uint32_t> entries) {
    Bytes out;
    for (uint32_t entry : entries) {
        SoundBytes::AppendU32(out, entry);
    }
    return out;
}

// Reads from memory, so a damaged file needs no trip through the disk.
bool Read(const Bytes& bytes, SoundFile& file, SoundFileError& error) {
    return ReadSoundFile(bytes.data(), bytes.size(), file, error);
}

// One input that must be refused; the name identifies it when an expectation fails.
struct BadFile {
    const char* name;
    Bytes bytes;
};

}  // namespace

TEST(SoundFileReader, RefusesDamagedFilesWithTheUnexpectedCode) {
    Bytes hugeChunk = Riff("WAVE", {Chunk("fmt ", PcmFormat())});
    hugeChunk.insert(hugeChunk.end(), {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0xFF});
    Bytes riffTooLong = Riff("WAVE", {Chunk("fmt ", PcmFormat()), Chunk("data", kSilence16)});
    // Byte 4 is the lowest byte of the RIFF size. It goes from 100 to 101, one byte more than the
    // file has after its header.
    riffTooLong[4] += 1;
    Bytes riffTooShort = riffTooLong;
    // All four size bytes are replaced, leaving 2, which cannot even cover the four bytes of the
    // file type.
    riffTooShort[4] = 2;
    riffTooShort[5] = riffTooShort[6] = riffTooShort[7] = 0;
    Bytes truncated = Riff("WAVE", {Chunk("fmt ", PcmFormat()), Chunk("data", kSilence16)});
    // The sizes in the headers stay as they were: the data chunk still states 64 bytes but 54
    // follow, and the RIFF size runs past the end as well.
    truncated.resize(truncated.size() - 10);

    // The cases go from the outside in: header, file type, stated sizes, required chunks, then the
    // length of the format block. The lengths 14 and 42 lie on either side of the 16 to 40 bytes
    // of the blocks that other tests here read successfully.
    const std::vector<BadFile> cases = {
        {"empty", {}},
        {"too short for a header", {'R', 'I', 'F', 'F', 4, 0, 0}},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"neither WAVE nor XWMA", Riff("AVI ", {Chunk("fmt ", PcmFormat()), Chunk("data", kSilence16)})},
        {"RIFF size past the end", riffTooLong},
        {"RIFF size below its file type", riffTooShort},
        {"no format", Riff("WAVE", {Chunk("data", kSilence16)})},
        {"no data", Riff("WAVE", {Chunk("fmt ", PcmFormat())})},
        {"data truncated", truncated},
        {"format of 14 bytes", Riff("WAVE", {Chunk("fmt ", Bytes(14, 1)), Chunk("data", kSilence16)})},
        {"format of 42 bytes", Riff("WAVE", {Chunk("fmt ", Bytes(42, 1)), Chunk("data", kSilence16)})},
        {"empty data", Riff("WAVE", {Chunk("fmt ", PcmFormat()), Chunk("data", {})})},
        {"a chunk of 4 GiB before data", hugeChunk},
        {"XWMA without dpds", Riff("XWMA", {Chunk("fmt ", WmaFormat(4)), Chunk("data", Bytes(8, 0))})},
        {"dpds not a multiple of 4",
         Riff("XWMA", {Chunk("fmt ", WmaFormat(4)), Chunk("dpds", Bytes(6, 0)), Chunk("data", Bytes(8, 0))})},
    };
    for (const BadFile& bad : cases) {
        // Fresh objects for each case, so that a code or reason left by the previous one cannot
        // satisfy the checks.
        SoundFile file;
        SoundFileError error;
        EXPECT_FALSE(Read(bad.bytes, file, error)) << bad.name;
        EXPECT_EQ(error.code, kResultUnexpected) << bad.name;
        EXPECT_FALSE(error.reason.empty()) << bad.name;
    }
}

TEST(SoundFileReader, WalksChunksByTheirStatedSizesInAnyOrder) {
    // An odd-sized chunk is followed directly by the next one (no pad byte), and the data may
    // come before the format.
    const Bytes samples = {1, 0, 2, 0, 3, 0};
    // The three-byte LIST body ends at offset 23, and the data header starts right there. A reader
    // that rounded up to an even offset would look for it at 24 and miss the tag.
    const Bytes bytes =
        Riff("WAVE", {Chunk("LIST", Bytes(3, 'x')), Chunk("data", samples), Chunk("fmt ", PcmFormat())});
    SoundFile file;
    SoundFileError error;
    ASSERT_TRUE(Read(bytes, file, error)) << error.reason;
    EXPECT_EQ(file.type, SoundFileType::Wave);
    // The format is kept as the raw body of its chunk, without tag or size; making sense of it is
    // left to the decoder.
    EXPECT_EQ(file.format, PcmFormat());
    EXPECT_EQ(file.data, samples);
    EXPECT_TRUE(file.packetTable.empty());
}

TEST(SoundFileReader, ReadsTheXwmaPacketTable) {
    const Bytes bytes = Riff("XWMA", {Chunk("fmt ", WmaFormat(4)), Chunk("dpds", Table({4096, 8192})),
                                      Chunk("data", Bytes(8, 0))});
    SoundFile file;
    SoundFileError error;
    ASSERT_TRUE(Read(bytes, file, error)) << error.reason;
    EXPECT_EQ(file.type, SoundFileType::Xwma);
    EXPECT_EQ(file.packetTable, (std::vector<uint32_t>{4096, 8192}));
    // 18 common bytes and the ten extra ones, so the block is kept whole and not cut to the plain
    // 16.
    EXPECT_EQ(file.format.size(), 28u);
}

// The codes carry the Linux error number in their low half under 0x8007: 2 for a missing file,
// 0x15 (21) for a folder, 0x24 (36) for a name that is too long. A caller can thus tell these from
// kResultUnexpected, which stands for damaged content.
TEST(SoundFileReader, ReportsTheSystemErrorOfAFileThatCannotBeRead) {
    SoundBytes::TemporaryFolder folder;
    SoundFile file;
    SoundFileError error;
    EXPECT_FALSE(ReadSoundFile(folder.Path("missing.wav"), file, error));
    EXPECT_EQ(error.code, 0x80070002u);  // no such file
    // An empty name leaves the folder's own path with a slash at its end.
    EXPECT_FALSE(ReadSoundFile(folder.Path(""), file, error));
    EXPECT_EQ(error.code, 0x80070015u);  // a folder
    EXPECT_FALSE(ReadSoundFile(std::string(2000, 'a') + ".wav", file, error));
    EXPECT_EQ(error.code, 0x80070024u);  // name too long
    // Zero stays zero, and a negative number passes through unchanged instead of being packed into
    // an 0x8007 code.
    EXPECT_EQ(ResultFromErrorNumber(0), 0u);
    EXPECT_EQ(ResultFromErrorNumber(-5), static_cast<uint32_t>(-5));
}

TEST(SoundFileReader, MapsBackslashesToFolders) {
    SoundBytes::TemporaryFolder folder;
    SoundBytes::WriteFile(folder.Path("tone.wav"), SoundBytes::Wave16({0.5f, -0.5f}, 1, 44100));
    std::string windowsStyle = folder.Path("tone.wav");
    // Changes just the last separator. On Linux a backslash is an ordinary character in a name, so
    // the load can succeed only if the loader translates it.
    windowsStyle.replace(windowsStyle.rfind('/'), 1, "\\");
    DecodedSound sound;
    SoundFileError error;
    ASSERT_TRUE(LoadSoundFile(windowsStyle, 44100, sound, error)) << error.reason;
    // Two mono samples at the rate asked for need no conversion, so the count is exact.
    EXPECT_EQ(sound.FrameCount(), 2u);
}

namespace {

// One encoding of the shared ramp. `channels` selects the mono or the stereo samples to compare
// with, and `tolerance` is the error that encoding may bring.
struct Variant {
    const char* name;
    Bytes format;
    Bytes data;
    int channels;       // in the file
    int mixedChannels;  // after decoding
    float tolerance;    // per sample
};

}  // namespace

TEST(SoundFileDecoder, ConvertsEverySampleFormatToFloat) {
    // A short ramp on every channel, the same values in every encoding.
    std::vector<float> mono;
    for (int i = 0; i < 64; ++i) {
        // Runs from −0.8 to 0.775, inside full scale, so the encoder's clamping never alters a
        // value.
        mono.push_back(static_cast<float>(i - 32) / 40.0f);
    }
    std::vector<float> stereo;
    for (float value : mono) {
        stereo.push_back(value);
        // The right channel is the negative of the left, which exposes swapped or duplicated
        // channels.
        stereo.push_back(-value);
    }
    // Tolerances follow the step of each encoding. Rounding to 8 bits costs up to 1/256, or
    // 0.0039, within the 0.005 allowed; 16 bits cost about 0.000015, which leaves room for a
    // decoder that divides by 32768 where the encoder multiplied by 32767. 32-bit float must come
    // back exactly, hence 0.
    const std::vector<Variant> variants = {
        {"PCM 8-bit", SoundBytes::Format(1, 1, 44100, 8), SoundBytes::EncodePcm(mono, 8), 1, 1, 1.0f / 200},
        {"PCM 16-bit stereo", SoundBytes::Format(1, 2, 44100, 16, true), SoundBytes::EncodePcm(stereo, 16), 2,
         2, 1e-4f},
        {"PCM 24-bit", SoundBytes::Format(1, 1, 44100, 24), SoundBytes::EncodePcm(mono, 24), 1, 1, 1e-6f},
        {"PCM 32-bit", SoundBytes::Format(1, 1, 44100, 32), SoundBytes::EncodePcm(mono, 32), 1, 1, 1e-6f},
        {"float 32-bit stereo", SoundBytes::Format(3, 2, 44100, 32), SoundBytes::EncodeFloat(stereo, 32), 2,
         2, 0},
        {"float 64-bit", SoundBytes::Format(3, 1, 44100, 64), SoundBytes::EncodeFloat(mono, 64), 1, 1, 1e-7f},
        {"extensible PCM 16-bit stereo", SoundBytes::ExtensibleFormat(1, 2, 44100, 16, 0x3),
         SoundBytes::EncodePcm(stereo, 16), 2, 2, 1e-4f},
        {"extensible float mono", SoundBytes::ExtensibleFormat(3, 1, 44100, 32, 0x4),
         SoundBytes::EncodeFloat(mono, 32), 1, 1, 0},
    };
    for (const Variant& variant : variants) {
        const Bytes bytes = Riff("WAVE", {Chunk("fmt ", variant.format), Chunk("data", variant.data)});
        SoundFile file;
        DecodedSound sound;
        SoundFileError error;
        ASSERT_TRUE(Read(bytes, file, error)) << variant.name << ": " << error.reason;
        // Asks for the file's own rate, so no resampling blurs the values and the sample counts
        // can be compared exactly.
        ASSERT_TRUE(DecodeSoundFile(file, 44100, sound, error)) << variant.name << ": " << error.reason;
        EXPECT_EQ(sound.type, SoundFileType::Wave);
        EXPECT_EQ(sound.sampleRate, 44100);
        ASSERT_EQ(sound.channels, variant.mixedChannels) << variant.name;
        const std::vector<float>& expected = variant.channels == 1 ? mono : stereo;
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the
        // expected length.
        ASSERT_EQ(sound.samples.size(), expected.size()) << variant.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_NEAR(sound.samples[i], expected[i], variant.tolerance) << variant.name << " sample " << i;
        }
    }
}

TEST(SoundFileDecoder, MixesManyChannelsDownToStereo) {
    // 5.1 with its channel mask, and ten channels without names: each channel holds a
    // constant, so the mix shows where every channel went.
    struct Layout {
        Bytes format;
        int channels;
    };
    const std::vector<Layout> layouts = {
        {SoundBytes::ExtensibleFormat(3, 6, 44100, 32, 0x3F), 6},
        {SoundBytes::Format(3, 10, 44100, 32), 10},
    };
    for (const Layout& layout : layouts) {
        std::vector<float> samples;
        for (int frame = 0; frame < 256; ++frame) {
            for (int channel = 0; channel < layout.channels; ++channel) {
                // Even channels hold 0.25 and odd ones −0.25, so a mix that sends them to separate
                // sides keeps the two values apart.
                samples.push_back(channel % 2 == 0 ? 0.25f : -0.25f);
            }
        }
        const Bytes bytes =
            Riff("WAVE", {Chunk("fmt ", layout.format), Chunk("data", SoundBytes::EncodeFloat(samples, 32))});
        SoundFile file;
        DecodedSound sound;
        SoundFileError error;
        ASSERT_TRUE(Read(bytes, file, error)) << error.reason;
        ASSERT_TRUE(DecodeSoundFile(file, 44100, sound, error)) << layout.channels << ": " << error.reason;
        EXPECT_EQ(sound.channels, 2);
        EXPECT_EQ(sound.FrameCount(), 256u);
        // Samples 200 and 201 are the left and right of frame 100. Left must be 0.25, the level of
        // one even channel: adding up the five of them would give 1.25, so the mix has to be
        // scaled as well as sorted by side. For 5.1 just the channel and frame counts are checked.
        if (layout.channels == 10) {
            EXPECT_NEAR(sound.samples[200], 0.25f, 1e-5f);
            EXPECT_NEAR(sound.samples[201], -0.25f, 1e-5f);
        }
    }
}

TEST(SoundFileDecoder, ResamplesToTheMixerRateKeepingThePitch) {
    const std::vector<float> tone = SoundBytes::Tone(441.0, 22050, 0.5, 0.5f);
    SoundFile file;
    DecodedSound sound;
    SoundFileError error;
    const Bytes bytes = SoundBytes::Wave16(tone, 1, 22050);
    ASSERT_TRUE(Read(bytes, file, error));
    ASSERT_TRUE(DecodeSoundFile(file, 44100, sound, error)) << error.reason;
    EXPECT_EQ(sound.channels, 1);
    // Half a second is 11,025 frames at 22,050 Hz and twice that at 44,100 Hz. The margin of 8
    // allows for the ends of the conversion.
    EXPECT_NEAR(static_cast<double>(sound.FrameCount()), 22050.0, 8.0);
    // Frequency expects interleaved stereo, so the mono result is written to both sides.
    std::vector<float> stereo;
    for (float sample : sound.samples) {
        stereo.push_back(sample);
        stereo.push_back(sample);
    }
    // The length alone would not prove the pitch. Samples passed on without conversion would
    // measure 882 Hz at the new rate.
    EXPECT_NEAR(SoundBytes::Frequency(stereo, 0, 44100), 441.0, 0.5);
}

TEST(SoundFileDecoder, RefusesFormatsItCannotPlay) {
    const Bytes pcm = SoundBytes::EncodePcm(std::vector<float>(16, 0.1f), 16);
    Bytes badAlign = SoundBytes::Format(1, 2, 44100, 16);
    // Byte 12 is the low byte of the block alignment; stereo at 16 bits needs 4, not 3.
    badAlign[12] = 3;
    Bytes extraPastChunk = SoundBytes::Format(1, 1, 44100, 16, true);
    // Byte 16 is the low byte of the extra size. It now announces four bytes although the block
    // ends right after this field.
    extraPastChunk[16] = 4;
    Bytes unknownGuid = SoundBytes::ExtensibleFormat(1, 1, 44100, 16, 0x4);
    // Flips the last byte of the sub-format GUID. The leading 1 still looks like PCM, so this is
    // refused only if the whole GUID is compared.
    unknownGuid.back() ^= 0xFF;
    // Carries the extensible tag but ends with an extra size of zero, so the channel mask and the
    // sub-format are absent.
    Bytes shortExtensible = SoundBytes::Format(0xFFFE, 1, 44100, 16, true);

    // Each file is a sound container with contents that cannot be played. In the XWMA cases
    // packets are four bytes: eight bytes of data are two packets, which a table with one entry
    // contradicts, and ten bytes leave half a packet over.
    const std::vector<BadFile> cases = {
        {"zero channels",
         Riff("WAVE", {Chunk("fmt ", SoundBytes::Format(1, 0, 44100, 16)), Chunk("data", pcm)})},
        {"65 channels",
         Riff("WAVE", {Chunk("fmt ", SoundBytes::Format(1, 65, 44100, 16)), Chunk("data", pcm)})},
        {"rate 0", Riff("WAVE", {Chunk("fmt ", SoundBytes::Format(1, 1, 0, 16)), Chunk("data", pcm)})},
        {"rate 999 Hz", Riff("WAVE", {Chunk("fmt ", SoundBytes::Format(1, 1, 999, 16)), Chunk("data", pcm)})},
        {"rate 4 GHz",
         Riff("WAVE", {Chunk("fmt ", SoundBytes::Format(1, 1, 0xFFFFFFF0u, 16)), Chunk("data", pcm)})},
        {"12-bit PCM",
         Riff("WAVE", {Chunk("fmt ", SoundBytes::Format(1, 1, 44100, 12)), Chunk("data", pcm)})},
        {"16-bit float",
         Riff("WAVE", {Chunk("fmt ", SoundBytes::Format(3, 1, 44100, 16)), Chunk("data", pcm)})},
        {"block alignment", Riff("WAVE", {Chunk("fmt ", badAlign), Chunk("data", pcm)})},
        {"less than a frame",
         Riff("WAVE", {Chunk("fmt ", SoundBytes::Format(1, 2, 44100, 16)), Chunk("data", Bytes(3, 0))})},
        {"extra bytes past the chunk", Riff("WAVE", {Chunk("fmt ", extraPastChunk), Chunk("data", pcm)})},
        {"unknown sub-format", Riff("WAVE", {Chunk("fmt ", unknownGuid), Chunk("data", pcm)})},
        {"short extensible block", Riff("WAVE", {Chunk("fmt ", shortExtensible), Chunk("data", pcm)})},
        {"WMA in a WAVE file", Riff("WAVE", {Chunk("fmt ", WmaFormat(4)), Chunk("data", pcm)})},
        {"PCM in an XWMA file",
         Riff("XWMA", {Chunk("fmt ", PcmFormat()), Chunk("dpds", Table({4})), Chunk("data", pcm)})},
        {"packets and table disagree",
         Riff("XWMA",
              {Chunk("fmt ", WmaFormat(4)), Chunk("dpds", Table({4096})), Chunk("data", Bytes(8, 0))})},
        {"empty table",
         Riff("XWMA", {Chunk("fmt ", WmaFormat(4)), Chunk("dpds", {}), Chunk("data", Bytes(8, 0))})},
        {"table not cumulative",
         Riff("XWMA",
              {Chunk("fmt ", WmaFormat(4)), Chunk("dpds", Table({8192, 4096})), Chunk("data", Bytes(8, 0))})},
        {"partial packet", Riff("XWMA", {Chunk("fmt ", WmaFormat(4)), Chunk("dpds", Table({4096, 8192})),
                                         Chunk("data", Bytes(10, 0))})},
        {"a table claiming more than the packets hold",
         Riff("XWMA",
              {Chunk("fmt ", WmaFormat(4)), Chunk("dpds", Table({0, 1025})), Chunk("data", Bytes(8, 0))})},
        {"packets that do not decode",
         Riff("XWMA",
              {Chunk("fmt ", WmaFormat(4)), Chunk("dpds", Table({4096, 8192})), Chunk("data", Bytes(8, 0))})},
    };
    for (const BadFile& bad : cases) {
        SoundFile file;
        DecodedSound sound;
        SoundFileError error;
        // Reading has to succeed first. This pins the division of work: the reader accepts these
        // files, and the refusal comes from the decoder.
        ASSERT_TRUE(Read(bad.bytes, file, error)) << bad.name << ": " << error.reason;
        EXPECT_FALSE(DecodeSoundFile(file, 44100, sound, error)) << bad.name;
        EXPECT_EQ(error.code, kResultUnexpected) << bad.name;
        // A refused sound must leave no samples behind, so partial output can't be taken for a
        // short sound.
        EXPECT_TRUE(sound.samples.empty()) << bad.name;
    }
}

TEST(SoundFileDecoder, DecodesXwmaToTheSoundThatWasEncoded) {
    // Fixtures: a 440 Hz tone at half scale, 0.5 s mono at 44.1 kHz (22050 frames, 11 codec
    // frames of 2048 once padded) and 0.3 s stereo at 22.05 kHz (7 codec frames of 1024).
    struct Case {
        const char* name;
        int channels;
        size_t frames;
    };
    // Frame counts are at 44.1 kHz, the rate asked for: 11 × 2048 = 22,528 for the first, and 7 ×
    // 1024 = 7168 for the second, doubled by the conversion to 14,336.
    const Case cases[] = {{"tone440-mono.xwm", 1, 22528}, {"tone440-stereo-22050.xwm", 2, 14336}};
    for (const Case& c : cases) {
        DecodedSound sound;
        SoundFileError error;
        ASSERT_TRUE(
            LoadSoundFile(std::string(TARNHOLM_FIXTURE_DIR) + "/audio/" + c.name, 44100, sound, error))
            << c.name << ": " << error.reason;
        EXPECT_EQ(sound.type, SoundFileType::Xwma);
        EXPECT_EQ(sound.channels, c.channels) << c.name;
        EXPECT_NEAR(static_cast<double>(sound.FrameCount()), static_cast<double>(c.frames), 4.0) << c.name;
        // The tone starts on the first frame: no lead-in of silence.
        float loudest = 0.0f;
        // Covers the first 100 frames, about one full cycle of 440 Hz at this rate, so a tone at
        // half scale has to come near its peak of 0.5 within them.
        for (size_t i = 0; i < 100 * static_cast<size_t>(c.channels); ++i) {
            loudest = std::max(loudest, std::abs(sound.samples[i]));
        }
        EXPECT_GT(loudest, 0.3f) << c.name;
    }
}

TEST(SoundFileDecoder, DecodesAStandardXwmaAsTheCommonEncodersWriteIt) {
    // No encoder data in "fmt ", packets framed for the bit reservoir and variable block
    // sizes, a packet table that counts a frame a packet: our own tone, one frame later.
    const std::string path = std::string(TARNHOLM_FIXTURE_DIR) + "/audio/standard-tone440.xwm";
    SoundFile file;
    SoundFileError error;
    ASSERT_TRUE(ReadSoundFile(path, file, error)) << error.reason;
    EXPECT_EQ(file.format.size(), 18u);
    // The extra size is put together from its low and high byte; the shift binds tighter than the
    // or.
    EXPECT_EQ(file.format[16] | file.format[17] << 8, 0) << "no encoder data";
    DecodedSound sound;
    ASSERT_TRUE(DecodeSoundFile(file, 44100, sound, error)) << error.reason;
    EXPECT_EQ(sound.channels, 2);
    // The last entry is the total in bytes of 16-bit stereo, four to a frame.
    EXPECT_EQ(sound.FrameCount(), file.packetTable.back() / 4) << "as long as its table says";
    // Frames 2048 to 4095; the factor 2 turns frames into positions in interleaved stereo. A sine
    // of amplitude 0.5 has an RMS of 0.354, so silence or a partly filled frame would fall short.
    const std::vector<float> second(sound.samples.begin() + 2 * 2048, sound.samples.begin() + 2 * 4096);
    EXPECT_NEAR(SoundBytes::Rms(second, 0), 0.5 / std::sqrt(2.0), 0.02)
        << "the tone plays from the second frame";
    // Frames 6000 to 19,999, well after the tone sets in, are measured with a tighter level
    // tolerance than the second frame. The fixture must last at least 20,000 frames for this
    // slice.
    const std::vector<float> middle(sound.samples.begin() + 2 * 6000, sound.samples.begin() + 2 * 20000);
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_NEAR(SoundBytes::Frequency(middle, channel, 44100), 440.0, 0.5);
        EXPECT_NEAR(SoundBytes::Rms(middle, channel), 0.5 / std::sqrt(2.0), 0.01);
    }
}

TEST(SoundFileDecoder, AnXwmaLastsAsLongAsItsPacketTableSaysWithinWhatItsPacketsCanHold) {
    SoundFile file;
    SoundFileError error;
    const Bytes bytes = SoundBytes::ReadFile(std::string(TARNHOLM_FIXTURE_DIR) + "/audio/tone440-mono.xwm");
    ASSERT_TRUE(Read(bytes, file, error)) << error.reason;
    DecodedSound sound;
    ASSERT_TRUE(DecodeSoundFile(file, 44100, sound, error)) << error.reason;
    // The untouched decode is the reference for the length and the samples of the changed tables
    // below.
    const size_t frames = sound.FrameCount();

    // Another encoder counts its decoder's start differently: entries that are not what our
    // decoder gives per packet are no damage, and the total is the sound's length, cut or
    // padded with silence.
    struct Case {
        const char* name;
        int64_t totalChange;  // bytes of 16-bit mono added to the table's last entry
    };
    // The changes are in bytes, two to a mono frame, so 4096 is 2048 frames. From 22,528 frames
    // the shorter total gives 20,480 and the longer one 24,576.
    const Case cases[] = {
        {"an entry off in the middle", 0}, {"a shorter total", -4096}, {"a longer total", 4096}};
    for (const Case& c : cases) {
        SoundFile changed = file;
        // Shifts one entry by a single frame in each case, including the two that also change the
        // total.
        changed.packetTable[5] += 2;
        // Computed in 64-bit signed arithmetic because the change may be negative while the
        // entries are unsigned.
        changed.packetTable.back() =
            static_cast<uint32_t>(static_cast<int64_t>(changed.packetTable.back()) + c.totalChange);
        DecodedSound other;
        ASSERT_TRUE(DecodeSoundFile(changed, 44100, other, error)) << c.name << ": " << error.reason;
        ASSERT_EQ(other.FrameCount(), static_cast<size_t>(static_cast<int64_t>(frames) + c.totalChange / 2))
            << c.name;
        // Up to here the samples must equal the reference exactly. Whatever lies beyond must be
        // zero; unless the total grew, nothing does, and that check passes on an empty range.
        const size_t shared = std::min(frames, other.FrameCount());
        EXPECT_TRUE(std::equal(other.samples.begin(),
                               other.samples.begin() + static_cast<std::ptrdiff_t>(shared),
                               sound.samples.begin()))
            << c.name;
        EXPECT_TRUE(std::all_of(other.samples.begin() + static_cast<std::ptrdiff_t>(shared),
                                other.samples.end(), [](float sample) { return sample == 0.0f; }))
            << c.name;
    }

    // Packets of two bytes whose table matches what the decoder makes of them: far more audio
    // than two bytes can carry, refused before decoding.
    SoundFile tiny = file;
    // Bytes 12 and 13 are the block alignment, now two. The 4000 bytes of data then make 2000
    // packets, which matches the 2000 table entries, so the file can't be refused for a wrong
    // count.
    tiny.format[12] = 2;
    tiny.format[13] = 0;
    tiny.data.assign(4000, 0x55);
    tiny.packetTable.clear();
    for (uint32_t packet = 0; packet < 2000; ++packet) {
        // The running total starts at 0 and ends at 1999 × 4096 = 8,187,904 bytes, over four
        // million mono frames claimed for 4000 bytes of data.
        tiny.packetTable.push_back(packet * 4096);
    }
    EXPECT_FALSE(DecodeSoundFile(tiny, 44100, sound, error));
    // Checks the wording because other refusals share the same code; without it, a failure inside
    // the codec would pass for this limit.
    EXPECT_NE(error.reason.find("more audio than"), std::string::npos) << error.reason;
}
