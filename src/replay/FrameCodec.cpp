/*
 * Turns frame records into bytes and back, each frame as its difference from the one before. The
 * encoder and the decoder each keep that earlier frame in `previous`, so both have to handle the
 * same frames in the same order, starting from a default record. Encode compares first and builds
 * a word of flags, then writes the flagged parts; Decode copies `previous` and applies those parts
 * in the same order. The small helpers come in pairs, a writer and a reader that must agree on
 * tags, on the base value and on rounding. Float comparisons go by bits, so a replay gets exactly
 * the recorded values.
 */
#include "replay/FrameCodec.h"

#include <bit>
#include <cmath>
#include <optional>

#include "framework/KeyCodes.h"

namespace {

// What follows a frame's flags.
constexpr uint64_t kElapsed = 1 << 0;
constexpr uint64_t kMouse = 1 << 1;
constexpr uint64_t kKeys = 1 << 2;
constexpr uint64_t kTyped = 1 << 3;
constexpr uint64_t kControllers = 1 << 4;
constexpr uint64_t kMovement = 1 << 5;
constexpr uint64_t kDigest = 1 << 6;
constexpr uint64_t kWindow = 1 << 7;
constexpr uint64_t kToggles = 1 << 8;
constexpr uint64_t kTypedText = 1 << 9;
// The ten flag bits together, 1023. A new flag has to widen this mask too, or Decode refuses
// frames that carry it.
constexpr uint64_t kAllFlags = (1 << 10) - 1;
// Format 1 knew the flags below typed text only.
constexpr uint64_t kFormat1Flags = kTypedText - 1;

// The window byte.
constexpr uint8_t kFocusLost = 1;
constexpr uint8_t kScreenSize = 2;

// A controller's changed fields.
constexpr uint64_t kConnected = 1 << 0;
constexpr uint64_t kLeftStick = 1 << 1;
constexpr uint64_t kRightStick = 1 << 2;
constexpr uint64_t kTrigger = 1 << 3;
constexpr uint64_t kDPad = 1 << 4;
constexpr uint64_t kButtons = 1 << 5;
// The six field bits together, 63; Decode refuses a controller whose field word has a bit outside
// it.
constexpr uint64_t kAllFields = (1 << 6) - 1;

// Puts the sign in the low bit so that small steps either way stay short as varints: 0, −1, 1, −2
// become 0, 1, 2, 3. The shift is done unsigned, and a negative value then has all its bits
// flipped.
uint64_t Zigzag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ (value < 0 ? ~uint64_t{0} : 0);
}

// Undoes Zigzag. The term `~(bits & 1) + 1` is 0 for an even code and all ones for an odd one, so
// 3 gives 1 with all bits flipped, which is −2.
int64_t Unzigzag(uint64_t bits) {
    return static_cast<int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
}

// Unlike ==, this tells 0.0 from −0.0 and finds a NaN equal to itself when the bits match, so a
// frame holding one is not written as changed again and again.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameBits(KRN::Vector a, KRN::Vector b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

// A whole number of pixels a float holds exactly.
bool IsWholePixel(float value) {
    // The bound is 2 to the 24th, up to which a float holds whole numbers without gaps. Negative
    // zero is refused because the trip through an integer would lose its sign.
    return std::isfinite(value) && std::fabs(value) < 16777216.0f && std::trunc(value) == value &&
           !(value == 0.0f && std::signbit(value));
}

// A mouse coordinate: a step of whole pixels from the last one (low bit 0), or its bits (1).
void WriteCoordinate(ByteWriter& out, float value, float previous) {
    // Both ends must be whole, since the reader adds the step to the previous value as integers.
    // From 100 to 103 the step is 3, zigzag 6, and the shift for the tag bit makes the code 12.
    if (IsWholePixel(value) && IsWholePixel(previous)) {
        out.Varint(Zigzag(static_cast<int64_t>(value) - static_cast<int64_t>(previous)) << 1);
        return;
    }
    out.Varint(1);
    out.FloatBits(value);
}

// Reads what WriteCoordinate wrote; `previous` must be the same value the writer compared with. On
// failure `value` may already have been overwritten.
bool ReadCoordinate(ByteReader& in, float& value, float previous) {
    uint64_t code = 0;
    if (!in.Varint(code)) {
        return false;
    }
    if ((code & 1) != 0) {
        // The float form has exactly one code, 1; other odd codes are refused.
        if (code != 1 || !in.FloatBits(value)) {
            return false;
        }
    } else {
        // Bounds the code before it is unpacked, and the step again below, so the integer addition
        // stays small. Two positions within the allowed ±1,000,000 are at most 2,000,000 apart,
        // well inside both bounds.
        if ((code >> 1) > (uint64_t{1} << 26)) {
            return false;
        }
        const int64_t step = Unzigzag(code >> 1);
        if (!IsWholePixel(previous) || step > (int64_t{1} << 24) || step < -(int64_t{1} << 24)) {
            return false;
        }
        value = static_cast<float>(static_cast<int64_t>(previous) + step);
    }
    // Applies to both forms: a NaN, an infinity or a position too far out is refused however it
    // was written.
    return std::isfinite(value) && std::fabs(value) <= RecordingFormat::kMaxMouseCoordinate;
}

// The axis in whole thousandths, as the input manager shapes sticks and triggers; none for a
// value that is not one exactly (negative zero included).
std::optional<int64_t> Thousandths(float value) {
    if (!std::isfinite(value) || std::fabs(value) > 1.0f) {
        return std::nullopt;
    }
    const long thousandths = std::lround(value * 1000.0f);
    // Repeats the exact multiplication ReadAxis does, so a value is accepted only if the reader
    // gets back the same bits. Changing the formula in one place and not the other would alter
    // replayed axes.
    if (!SameBits(static_cast<float>(thousandths) * 0.001f, value)) {
        return std::nullopt;
    }
    return thousandths;
}

// A stick axis or trigger, −1 … 1, as its change in thousandths from the value before (tag 0;
// a stick moves a little each frame), a negative zero (1), or the float's bits (2).
void WriteAxis(ByteWriter& out, float value, float previous) {
    // Tested first because Thousandths refuses negative zero, which would then cost the tag and a
    // whole float instead of the tag alone.
    if (value == 0.0f && std::signbit(value)) {
        out.Varint(1);
        return;
    }
    if (const std::optional<int64_t> thousandths = Thousandths(value)) {
        // A previous value that is not a whole thousandth counts as 0, and ReadAxis makes the same
        // substitution. Going from 240 to 250 thousandths is a step of 10, zigzag 20, and shifted
        // past the two tag bits the code is 80.
        out.Varint(Zigzag(*thousandths - Thousandths(previous).value_or(0)) << 2);
        return;
    }
    out.Varint(2);
    out.FloatBits(value);
}

// On entry `value` holds the axis of the frame before, on success the new one. After a failure its
// content is not to be used.
bool ReadAxis(ByteReader& in, float& value) {
    const float previous = value;
    uint64_t code = 0;
    if (!in.Varint(code)) {
        return false;
    }
    switch (code & 3) {
        case 0: {
            // The widest step, from −1000 to 1000, is 2000 and zigzags to 4000. Refusing much
            // larger codes here keeps the sum below from overflowing; the sum itself is then held
            // to ±1000.
            if ((code >> 2) > 4002) {
                return false;
            }
            const int64_t thousandths = Thousandths(previous).value_or(0) + Unzigzag(code >> 2);
            if (thousandths > 1000 || thousandths < -1000) {
                return false;
            }
            value = static_cast<float>(thousandths) * 0.001f;
            return true;
        }
        case 1:
            value = -0.0f;
            // Tags 1 and 2 carry nothing in their upper bits, so a code such as 5 is refused
            // although its low bits say 1.
            return code == 1;
        case 2:
            return code == 2 && in.FloatBits(value) && std::isfinite(value) && std::fabs(value) <= 1.0f;
        default:
            return false;
    }
}

void WriteStick(ByteWriter& out, KRN::Vector stick, KRN::Vector previous) {
    WriteAxis(out, stick.x, previous.x);
    WriteAxis(out, stick.y, previous.y);
}

// Reads over the stick's value before.
bool ReadStick(ByteReader& in, KRN::Vector& stick) {
    return ReadAxis(in, stick.x) && ReadAxis(in, stick.y);
}

// Returns a mask of the fields that differ, 0 when the two are the same. Encode writes this mask
// ahead of the fields, and SameControllers uses it too, so a field added to the controller must be
// compared here to be recorded at all.
uint64_t ChangedFields(const KRN::ControllerInput& now, const KRN::ControllerInput& before) {
    uint64_t fields = 0;
    fields |= now.connected != before.connected ? kConnected : 0;
    fields |= !SameBits(now.leftStick, before.leftStick) ? kLeftStick : 0;
    fields |= !SameBits(now.rightStick, before.rightStick) ? kRightStick : 0;
    fields |= !SameBits(now.trigger, before.trigger) ? kTrigger : 0;
    fields |= now.dPad != before.dPad ? kDPad : 0;
    fields |= now.buttonsDown != before.buttonsDown ? kButtons : 0;
    return fields;
}

// A change in the number of controllers counts as a difference even if the shared ones are equal,
// because the decoder learns the count only from the controllers part.
bool SameControllers(const std::vector<KRN::ControllerInput>& a, const std::vector<KRN::ControllerInput>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (ChangedFields(a[i], b[i]) != 0) {
            return false;
        }
    }
    return true;
}

// Writes the list whole, not as a difference; it serves both the typed table and the typed text.
void WriteTypedKeys(ByteWriter& out, const std::vector<KRN::TypedKey>& keys) {
    out.Varint(keys.size());
    for (const KRN::TypedKey& entry : keys) {
        out.Byte(entry.key);
        out.Varint(entry.character);
    }
}

// Replaces `keys` with the list read. The count is held to `limit` before the loop, so a bad count
// cannot make the list grow without bound; a failure midway leaves the entries read so far.
bool ReadTypedKeys(ByteReader& in, std::vector<KRN::TypedKey>& keys, size_t limit) {
    uint64_t count = 0;
    if (!in.Varint(count) || count > limit) {
        return false;
    }
    keys.clear();
    for (uint64_t i = 0; i < count; ++i) {
        KRN::TypedKey entry;
        uint64_t character = 0;
        if (!in.Byte(entry.key) || !in.Varint(character) || character > RecordingFormat::kMaxCharacter) {
            return false;
        }
        entry.character = static_cast<uint32_t>(character);
        keys.push_back(entry);
    }
    return true;
}

// A format-1 frame's typed text: the keys that went down in it, in ascending order, each with
// the character the frame's table gives it. That was all the game could tell of a frame then.
std::vector<KRN::TypedKey> PressesOf(const KRN::InputFrame& now, const KRN::InputFrame& before) {
    std::vector<KRN::TypedKey> presses;
    // From Backspace up: below it are the mouse buttons; 0x10 … 0x12 only echo a side's key.
    for (int code = KRN::Keys::Backspace; code < 256; ++code) {
        // A key held since the frame before is no new press, so holding one down gives a single
        // entry.
        if (!now.IsKeyDown(code) || before.IsKeyDown(code) ||
            (code >= KRN::Keys::Shift && code <= KRN::Keys::Alt)) {
            continue;
        }
        // A key without an entry in the table keeps character 0 and is still listed as a press;
        // with several entries, the last one counts.
        uint32_t character = 0;
        for (const KRN::TypedKey& entry : now.typed) {
            if (entry.key == code) {
                character = entry.character;
            }
        }
        presses.push_back({static_cast<uint8_t>(code), character});
    }
    return presses;
}

}  // namespace

// The total goes first as a fixed eight bytes, then the entries, each with its length in front so
// that ReadDigest can take its bytes without knowing the part.
void WriteDigest(ByteWriter& out, const StateDigest& digest) {
    out.U64(digest.total);
    out.Varint(digest.entries.size());
    for (const StateDigest::Entry& entry : digest.entries) {
        out.Varint(static_cast<uint64_t>(entry.part));
        out.Varint(entry.bytes.size());
        out.Bytes(entry.bytes);
    }
}

// Also used for the digest in a recording's end block. On failure `digest` may be partly filled,
// which is why the callers read into a local and move it out only on success.
bool ReadDigest(ByteReader& in, StateDigest& digest) {
    uint64_t count = 0;
    if (!in.U64(digest.total) || !in.Varint(count) || count > RecordingFormat::kMaxDigestEntries) {
        return false;
    }
    digest.entries.clear();
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t part = 0;
        uint64_t length = 0;
        std::span<const uint8_t> bytes;
        // The part is checked before it is cast to the enum, 0 being refused, and the length
        // before bytes are taken.
        if (!in.Varint(part) || part == 0 || part > 255 || !in.Varint(length) ||
            length > RecordingFormat::kMaxDigestEntryLength ||
            !in.Bytes(static_cast<size_t>(length), bytes)) {
            return false;
        }
        // The span only points into the reader's input, so the bytes are copied for the digest to
        // own.
        digest.entries.push_back(
            {static_cast<StateDigest::Part>(part), std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    return true;
}

// Appends one frame to `out` and then makes it the base for the next. Frames must be passed in
// playing order with none skipped, or the decoder's base will differ from this one.
void FrameEncoder::Encode(const FrameRecord& frame, std::vector<uint8_t>& out) {
    const KRN::InputFrame& now = frame.input;
    const KRN::InputFrame& before = previous.input;
    // Decode does this same subtraction, so the movement is written only when its bits differ from
    // the result.
    const KRN::Vector expectedMovement = now.mousePosition - before.mousePosition;
    const bool sizeChanged =
        frame.screenWidth != previous.screenWidth || frame.screenHeight != previous.screenHeight;

    // Most parts are compared with the frame before, but the digest, the lost focus and the typed
    // text belong to one frame alone and are flagged whenever present. Flags below 128 fit one
    // varint byte; a frame with window, toggles or typed text takes two.
    uint64_t flags = 0;
    flags |= frame.elapsedMilliseconds != previous.elapsedMilliseconds ? kElapsed : 0;
    flags |= !SameBits(now.mousePosition.x, before.mousePosition.x) ||
                     !SameBits(now.mousePosition.y, before.mousePosition.y)
                 ? kMouse
                 : 0;
    flags |= now.keysDown != before.keysDown ? kKeys : 0;
    flags |= now.typed != before.typed ? kTyped : 0;
    flags |= !SameControllers(now.controllers, before.controllers) ? kControllers : 0;
    flags |= !SameBits(now.mouseMovement, expectedMovement) ? kMovement : 0;
    flags |= frame.digest ? kDigest : 0;
    flags |= frame.focusLost || sizeChanged ? kWindow : 0;
    flags |= now.toggles != before.toggles ? kToggles : 0;
    flags |= !now.typedText.empty() ? kTypedText : 0;

    ByteWriter writer(out);
    writer.Varint(flags);
    if ((flags & kElapsed) != 0) {
        writer.Varint(frame.elapsedMilliseconds);
    }
    if ((flags & kMouse) != 0) {
        WriteCoordinate(writer, now.mousePosition.x, before.mousePosition.x);
        WriteCoordinate(writer, now.mousePosition.y, before.mousePosition.y);
    }
    if ((flags & kKeys) != 0) {
        // Lists only the codes whose state flipped, without saying which way: the decoder turns
        // each one over from the state it has. Moving from A held to B held lists both codes.
        std::vector<uint8_t> changed;
        for (int code = 0; code < 256; ++code) {
            if (now.IsKeyDown(code) != before.IsKeyDown(code)) {
                changed.push_back(static_cast<uint8_t>(code));
            }
        }
        writer.Varint(changed.size());
        writer.Bytes(changed);
    }
    if ((flags & kTyped) != 0) {
        WriteTypedKeys(writer, now.typed);
    }
    if ((flags & kControllers) != 0) {
        // Once one controller differs, all are listed, an unchanged one as a single zero mask,
        // because the decoder matches them by position.
        writer.Varint(now.controllers.size());
        for (size_t i = 0; i < now.controllers.size(); ++i) {
            const KRN::ControllerInput& pad = now.controllers[i];
            // A controller that was not there before is compared with a default one, which is also
            // what the decoder's resize creates for it.
            const KRN::ControllerInput old =
                i < before.controllers.size() ? before.controllers[i] : KRN::ControllerInput{};
            const uint64_t fields = ChangedFields(pad, old);
            writer.Varint(fields);
            if ((fields & kConnected) != 0) {
                writer.Byte(pad.connected ? 1 : 0);
            }
            if ((fields & kLeftStick) != 0) {
                WriteStick(writer, pad.leftStick, old.leftStick);
            }
            if ((fields & kRightStick) != 0) {
                WriteStick(writer, pad.rightStick, old.rightStick);
            }
            if ((fields & kTrigger) != 0) {
                WriteAxis(writer, pad.trigger, old.trigger);
            }
            if ((fields & kDPad) != 0) {
                writer.Varint(pad.dPad);
            }
            if ((fields & kButtons) != 0) {
                writer.Varint(pad.buttonsDown);
            }
        }
    }
    if ((flags & kMovement) != 0) {
        writer.FloatBits(now.mouseMovement.x);
        writer.FloatBits(now.mouseMovement.y);
    }
    if ((flags & kDigest) != 0) {
        WriteDigest(writer, *frame.digest);
    }
    if ((flags & kWindow) != 0) {
        // The size is written only with its own bit. The record starts at 0 by 0, so the first
        // frame with a real size carries it.
        writer.Byte(
            static_cast<uint8_t>((frame.focusLost ? kFocusLost : 0) | (sizeChanged ? kScreenSize : 0)));
        if (sizeChanged) {
            writer.Varint(static_cast<uint64_t>(frame.screenWidth));
            writer.Varint(static_cast<uint64_t>(frame.screenHeight));
        }
    }
    if ((flags & kToggles) != 0) {
        writer.Byte(now.toggles);
    }
    if ((flags & kTypedText) != 0) {
        WriteTypedKeys(writer, now.typedText);
    }

    // The base must be the frame as encoded, whole. The digest and the lost focus do not carry
    // over to the next frame, so they are dropped from it.
    previous = frame;
    previous.digest.reset();
    previous.focusLost = false;
}

// A false return before the end leaves `previous` untouched, but the reader has moved on and
// `frame` may be half filled, so decoding cannot go on from there.
bool FrameDecoder::Decode(ByteReader& in, FrameRecord& frame) {
    uint64_t flags = 0;
    const uint64_t known = version >= 2 ? kAllFlags : kFormat1Flags;
    // An unknown flag means bytes of unknown length would follow, so the frame is refused at once.
    // For format 1 the typed text flag counts as unknown.
    if (!in.Varint(flags) || (flags & ~known) != 0) {
        return false;
    }
    // Parts without a flag keep these copied values; the code below overwrites only what the frame
    // brings, except for the parts that are rebuilt each time.
    frame = previous;
    KRN::InputFrame& now = frame.input;
    if ((flags & kElapsed) != 0) {
        uint64_t elapsed = 0;
        if (!in.Varint(elapsed) || elapsed > UINT32_MAX) {
            return false;
        }
        frame.elapsedMilliseconds = static_cast<uint32_t>(elapsed);
    }
    if ((flags & kMouse) != 0 && (!ReadCoordinate(in, now.mousePosition.x, previous.input.mousePosition.x) ||
                                  !ReadCoordinate(in, now.mousePosition.y, previous.input.mousePosition.y))) {
        return false;
    }
    if ((flags & kKeys) != 0) {
        uint64_t count = 0;
        if (!in.Varint(count) || count > 256) {
            return false;
        }
        for (uint64_t i = 0; i < count; ++i) {
            uint8_t code = 0;
            if (!in.Byte(code)) {
                return false;
            }
            // Flips the key, matching the list of changes that Encode writes.
            now.SetKeyDown(code, !now.IsKeyDown(code));
        }
    }
    if ((flags & kTyped) != 0 && !ReadTypedKeys(in, now.typed, 256)) {
        return false;
    }
    if ((flags & kControllers) != 0) {
        uint64_t count = 0;
        if (!in.Varint(count) || count > RecordingFormat::kMaxControllers) {
            return false;
        }
        // Surviving controllers keep their old values as the base for the changes, extra ones are
        // dropped and new ones start from defaults.
        now.controllers.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < now.controllers.size(); ++i) {
            KRN::ControllerInput& pad = now.controllers[i];
            uint64_t fields = 0;
            if (!in.Varint(fields) || (fields & ~kAllFields) != 0) {
                return false;
            }
            uint8_t connected = 0;
            uint64_t dPad = 0;
            uint64_t buttons = 0;
            // The reads run left to right in the order Encode writes the fields, and that order
            // must stay. Sticks and trigger are read over their old values, which serve as the
            // base for the step; the other fields go through locals so they can be checked before
            // being narrowed.
            if (((fields & kConnected) != 0 && (!in.Byte(connected) || connected > 1)) ||
                ((fields & kLeftStick) != 0 && !ReadStick(in, pad.leftStick)) ||
                ((fields & kRightStick) != 0 && !ReadStick(in, pad.rightStick)) ||
                ((fields & kTrigger) != 0 && !ReadAxis(in, pad.trigger)) ||
                ((fields & kDPad) != 0 && (!in.Varint(dPad) || dPad > 15)) ||
                ((fields & kButtons) != 0 && (!in.Varint(buttons) || buttons > UINT32_MAX))) {
                return false;
            }
            if ((fields & kConnected) != 0) {
                pad.connected = connected != 0;
            }
            if ((fields & kDPad) != 0) {
                pad.dPad = static_cast<unsigned>(dPad);
            }
            if ((fields & kButtons) != 0) {
                pad.buttonsDown = static_cast<uint32_t>(buttons);
            }
        }
    }
    // Worked out anew each time, since the copy still holds the movement of the frame before. With
    // the mouse at rest it becomes zero unless the frame brings its own.
    now.mouseMovement = now.mousePosition - previous.input.mousePosition;
    if ((flags & kMovement) != 0) {
        if (!in.FloatBits(now.mouseMovement.x) || !in.FloatBits(now.mouseMovement.y) ||
            !std::isfinite(now.mouseMovement.x) || !std::isfinite(now.mouseMovement.y)) {
            return false;
        }
    }
    frame.digest.reset();
    if ((flags & kDigest) != 0) {
        StateDigest digest;
        if (!ReadDigest(in, digest)) {
            return false;
        }
        frame.digest = std::move(digest);
    }
    frame.focusLost = false;
    if ((flags & kWindow) != 0) {
        uint8_t bits = 0;
        // Encode sends this byte only when at least one bit is set, so 0 is refused, as are bits
        // other than the two known ones.
        if (!in.Byte(bits) || bits == 0 || (bits & ~(kFocusLost | kScreenSize)) != 0) {
            return false;
        }
        frame.focusLost = (bits & kFocusLost) != 0;
        if ((bits & kScreenSize) != 0) {
            uint64_t width = 0;
            uint64_t height = 0;
            // Both sides are checked as 64-bit numbers, so the casts to int below cannot cut
            // anything off.
            if (!in.Varint(width) || !in.Varint(height) || width < 1 || height < 1 ||
                width > RecordingFormat::kMaxScreenSide || height > RecordingFormat::kMaxScreenSide) {
                return false;
            }
            frame.screenWidth = static_cast<int>(width);
            frame.screenHeight = static_cast<int>(height);
        }
    }
    if ((flags & kToggles) != 0) {
        // The toggles are sent whole, not as flips, and only the low three bits may be set.
        if (!in.Byte(now.toggles) || (now.toggles & ~0x07) != 0) {
            return false;
        }
    }
    // The copy holds the presses of the frame before, which must not be repeated. The format 1
    // case needs the keys and the typed table of this frame, so it has to come after both were
    // read.
    now.typedText.clear();
    if (version < 2) {
        now.typedText = PressesOf(now, previous.input);
    } else if ((flags & kTypedText) != 0 &&
               (!ReadTypedKeys(in, now.typedText, KRN::InputFrame::kMaxTypedText) || now.typedText.empty())) {
        return false;
    }
    // Reached only when all the parts were accepted; the frame now becomes the base for the next,
    // without its digest and lost focus, just as in Encode.
    previous = frame;
    previous.digest.reset();
    previous.focusLost = false;
    return in.Ok();
}
