#pragma once
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace qm::files {

// What a file read whole is, for the size such a file may have: a damaged pack must not make
// a loader read gigabytes into memory.
enum class FileKind {
    AtlasIndex,
    Picture,
    PropertyList,
    Skeleton,
    FontList,
    Font,
    Manifest,
    Script,
    Sound,
};

struct FileLimit {
    FileKind kind;
    std::string_view name;  // as log lines call it
    std::uint64_t maxBytes;
};

// Each limit leaves a wide margin over the largest such file of the pack, so that a pack grown
// by new art never meets one, and is still small beside what the game may use. The same table
// is in docs/assets.md ("File sizes").
inline constexpr FileLimit kFileLimits[] = {
    {FileKind::AtlasIndex, "atlas index", 1u << 20},     // the pack's: 22 KB
    {FileKind::Picture, "PNG picture", 32u << 20},       // 266 KB ("Default.png"; bands 226 KB)
    {FileKind::PropertyList, "property list", 1u << 20}, // 17 KB ("MultiLanguage.plist")
    {FileKind::Skeleton, "skeleton", 1u << 20},          // 18 KB ("Main.json"; "Main.atlas" 315 B)
    {FileKind::FontList, "font list", 64u << 10},        // 1.8 KB ("fonts.map")
    {FileKind::Font, "font", 16u << 20},                 // 327 KB ("QuillmereSans-Bold.ttf")
    {FileKind::Manifest, "manifest", 4u << 20},          // 41 KB
    {FileKind::Script, "runner script", 16u << 20},      // 11 KB (tests/scenarios)
    {FileKind::Sound, "sound", 16u << 20},               // 583 KB ("main screen  music.mp3")
};

constexpr const FileLimit& limitFor(FileKind kind) { return kFileLimits[int(kind)]; }
static_assert([] {
    for (int i = 0; i < int(std::size(kFileLimits)); ++i)
        if (int(kFileLimits[i].kind) != i) return false;
    return true;
}(), "kFileLimits holds every kind once, in the order of FileKind");

// Whether a file of `bytes` may be read as `kind`; when it may not, a log line names `path`,
// its size and the limit.
bool withinLimit(std::uint64_t bytes, FileKind kind, const std::string& path);

}  // namespace qm::files
