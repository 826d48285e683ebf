/*
 * Checks drawing requests as they come in and appends the accepted ones to one list, so a refused
 * request returns false and leaves no entry. Textures live in a table of counted slots, and a
 * handle is a slot index plus that slot's generation. Drawing, sizing, naming and unloading a
 * texture go through Find, which turns away handles whose texture is gone. The query methods at
 * the end filter the list or the table and change neither.
 */
#include "support/RecordingGraphicsManager.h"

#include <cwchar>

namespace TestSupport {

namespace {
// A null pointer gives an empty string, which the callers' narrow versions then refuse. Characters
// from 128 up become '?', so different ones can no longer be told apart.
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) {
        out.push_back(*text < 128 ? static_cast<char>(*text) : '?');
    }
    return out;
}
}  // namespace

bool RecordingGraphicsManager::DrawString(const char* text, KRN::Point position, KRN::Color color,
                                          float rotation) {
    if (!running || text == nullptr || text[0] == '\0') {
        return false;
    }
    DrawCall call{Kind::String};
    call.position = position;
    call.color = color;
    call.rotation = rotation;
    call.text = text;
    // The transform is stored with the call, so a later SetTransform or ResetTransform does not
    // alter what was recorded.
    call.transform = current;
    calls.push_back(call);
    return true;
}

bool RecordingGraphicsManager::DrawString(const wchar_t* text, KRN::Point position, KRN::Color color,
                                          float rotation) {
    const std::string narrow = Narrow(text);
    return DrawString(narrow.c_str(), position, color, rotation);
}

bool RecordingGraphicsManager::DrawLine(KRN::Point from, KRN::Point to, KRN::Color color,
                                        unsigned thickness) {
    // A line without length or thickness is refused, as nothing would show.
    if (!running || thickness == 0 || (from.x == to.x && from.y == to.y)) {
        return false;
    }
    DrawCall call{Kind::Line};
    call.position = from;
    call.to = to;
    call.color = color;
    call.thickness = thickness;
    call.transform = current;
    calls.push_back(call);
    return true;
}

bool RecordingGraphicsManager::DrawRectangle(KRN::Rectangle rectangle, KRN::Color fill, KRN::Color border,
                                             unsigned thickness, float rotation) {
    // Empty and inverted rectangles are refused. A border thickness of 0 is accepted here, unlike
    // in DrawLine.
    if (!running || rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom) {
        return false;
    }
    DrawCall call{Kind::Rectangle};
    call.section = rectangle;
    call.position = {rectangle.left, rectangle.top};
    call.color = fill;
    call.border = border;
    call.thickness = thickness;
    call.rotation = rotation;
    call.transform = current;
    calls.push_back(call);
    return true;
}

// Tries three ways in order: share a live slot of the same name, reuse a freed slot, append a new
// one. The colour key is ignored, so loads of one name share a slot whatever their keys.
KRN::TextureHandle RecordingGraphicsManager::LoadTexture(const char* fileName, KRN::Color) {
    if (!running || fileName == nullptr || fileName[0] == '\0' || missing.count(fileName)) {
        return KRN::TextureHandle();
    }
    // Reached only by accepted names, and before the sharing below, so a repeated load of a live
    // texture is listed again while a name marked missing is not.
    loads.emplace_back(fileName);
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i].referenceCount > 0 && textures[i].fileName == fileName) {
            ++textures[i].referenceCount;
            return KRN::TextureHandle::Make(textures[i].generation, static_cast<uint32_t>(i));
        }
    }
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i].referenceCount == 0) {
            textures[i].fileName = fileName;
            textures[i].referenceCount = 1;
            // A new generation makes handles to the slot's former texture stale: a handle with
            // generation 1 fails in Find once the slot is reused as 2. After 255 the count returns
            // to 1, skipping 0.
            textures[i].generation = textures[i].generation >= 255 ? 1 : textures[i].generation + 1;
            return KRN::TextureHandle::Make(textures[i].generation, static_cast<uint32_t>(i));
        }
    }
    textures.push_back({fileName, 1, 1});
    return KRN::TextureHandle::Make(1, static_cast<uint32_t>(textures.size() - 1));
}

KRN::TextureHandle RecordingGraphicsManager::LoadTexture(const wchar_t* fileName, KRN::Color colorKey) {
    const std::string narrow = Narrow(fileName);
    return LoadTexture(narrow.c_str(), colorKey);
}

// Gives the live record behind a handle, or null if the handle is invalid, out of range, freed or
// from an earlier generation. The pointer points into the table, so a LoadTexture that appends may
// invalidate it.
const RecordingGraphicsManager::TextureRecord* RecordingGraphicsManager::Find(
    KRN::TextureHandle texture) const {
    if (!texture.IsValid() || texture.Index() >= textures.size()) {
        return nullptr;
    }
    const TextureRecord& record = textures[texture.Index()];
    if (record.referenceCount == 0 || record.generation != texture.Generation()) {
        return nullptr;
    }
    return &record;
}

bool RecordingGraphicsManager::DrawTexture(KRN::TextureHandle texture, KRN::Point position, float rotation,
                                           KRN::Vector offset, KRN::Color tint, KRN::Size scale) {
    const TextureRecord* record = Find(texture);
    if (!running || record == nullptr) {
        return false;
    }
    DrawCall call{Kind::Texture};
    call.texture = texture;
    call.position = position;
    call.rotation = rotation;
    call.rotationOffset = offset;
    call.color = tint;
    call.scale = scale;
    call.fileName = record->fileName;
    call.transform = current;
    calls.push_back(call);
    return true;
}

bool RecordingGraphicsManager::DrawTextureSection(KRN::TextureHandle texture, KRN::Point position,
                                                  KRN::Rectangle section, float rotation, KRN::Vector offset,
                                                  KRN::Color tint, KRN::Size scale) {
    const TextureRecord* record = Find(texture);
    if (!running || record == nullptr) {
        return false;
    }
    DrawCall call{Kind::TextureSection};
    call.texture = texture;
    call.position = position;
    call.section = section;
    call.rotation = rotation;
    call.rotationOffset = offset;
    call.color = tint;
    call.scale = scale;
    call.fileName = record->fileName;
    call.transform = current;
    calls.push_back(call);
    return true;
}

// Gives up one reference and clears only the caller's handle; other copies keep working while
// references remain. The count cannot fall below zero, because Find refuses a slot that is already
// at zero. The freed slot keeps its name until LoadTexture reuses it.
bool RecordingGraphicsManager::UnloadTexture(KRN::TextureHandle& texture) {
    const TextureRecord* record = Find(texture);
    if (!running || record == nullptr) {
        return false;
    }
    --textures[texture.Index()].referenceCount;
    texture = KRN::TextureHandle();
    return true;
}

// Does not depend on the manager running, unlike drawing and unloading. A handle that Find refuses
// yields a default size, not the 64 × 64 of a live texture with no size set.
KRN::Size RecordingGraphicsManager::GetTextureSize(KRN::TextureHandle texture) const {
    const TextureRecord* record = Find(texture);
    if (record == nullptr) {
        return {};
    }
    auto it = sizes.find(record->fileName);
    return it == sizes.end() ? KRN::Size(64, 64) : it->second;
}

// The first match holds the whole count, because LoadTexture never gives one name two live slots.
// Freed slots still carry their old names, hence the test for a positive count.
int RecordingGraphicsManager::ReferenceCount(const std::string& fileName) const {
    for (const TextureRecord& record : textures) {
        if (record.referenceCount > 0 && record.fileName == fileName) {
            return record.referenceCount;
        }
    }
    return 0;
}

std::string RecordingGraphicsManager::FileOf(KRN::TextureHandle texture) const {
    const TextureRecord* record = Find(texture);
    return record != nullptr ? record->fileName : std::string();
}

// Counts textures, not references: one file loaded twice adds 1.
int RecordingGraphicsManager::LiveTextureCount() const {
    int live = 0;
    for (const TextureRecord& record : textures) {
        live += record.referenceCount > 0 ? 1 : 0;
    }
    return live;
}

// Returns copies in drawing order, which stay usable after ClearCalls.
std::vector<RecordingGraphicsManager::DrawCall> RecordingGraphicsManager::CallsOf(Kind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : calls) {
        if (call.kind == kind) {
            out.push_back(call);
        }
    }
    return out;
}

// Matches whole textures and sections alike. Lines, rectangles and strings have an empty file
// name, so a real name never selects them.
std::vector<RecordingGraphicsManager::DrawCall> RecordingGraphicsManager::CallsWithTexture(
    const std::string& fileName) const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : calls) {
        if (call.fileName == fileName) {
            out.push_back(call);
        }
    }
    return out;
}

}  // namespace TestSupport
