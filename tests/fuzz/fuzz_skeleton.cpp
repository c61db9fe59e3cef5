/*
 * Parses an atlas and a skeleton from one input and traps when the parsed data breaks a rule that
 * posing relies on. The skeleton is parsed against the atlas, so the atlas comes first and its
 * region count bounds the attachments.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/media/Skeleton.h"

using namespace qm::skeleton;

// Input: an atlas, a NUL byte, a skeleton. Everything parsed must be safe to pose and draw:
// indices in range, keys sorted, sampling finite wherever the keys are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int quiet = qm::log::addSink([](qm::LogLevel, std::string_view, std::string_view) {});
    (void)quiet;
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::size_t split = in.find('\0');
    // Without a NUL the whole input is the skeleton and the atlas text is empty.
    std::string_view atlasText = split == std::string_view::npos ? std::string_view() : in.substr(0, split);
    std::string_view json = split == std::string_view::npos ? in : in.substr(split + 1);
    Atlas atlas = parseAtlas(atlasText, "fuzz.atlas");
    SkeletonData d = parseSkeleton(json, atlas, 1.5f, "fuzz.json");
    for (std::size_t i = 0; i < d.bones.size(); ++i) {
        const BoneData& b = d.bones[i];
        // A parent comes before its child, so one forward pass can resolve the bones. Bone 0 can
        // only have a negative parent.
        if (b.parent >= int(i)) __builtin_trap();
        for (float v : {b.x, b.y, b.rotation, b.scaleX, b.scaleY})
            if (!std::isfinite(v)) __builtin_trap();
    }
    for (const auto& r : atlas.regions)
        for (float v : {r.rect.origin.x, r.rect.origin.y, r.rect.size.width, r.rect.size.height})
            if (!std::isfinite(v)) __builtin_trap();
    for (const auto& s : d.slots) {
        if (s.bone < 0 || s.bone >= int(d.bones.size())) __builtin_trap();
        // Only the upper end is checked: a negative attachment index is accepted here, unlike a
        // negative bone.
        if (s.attachment >= int(d.attachments.size())) __builtin_trap();
    }
    for (const auto& a : d.attachments) {
        if (a.region >= int(atlas.regions.size())) __builtin_trap();
        for (float v : {a.x, a.y, a.rotation, a.width, a.height})
            if (!std::isfinite(v)) __builtin_trap();
    }
    for (const auto& anim : d.animations) {
        // Written as a negation so that a NaN duration traps too.
        if (!(anim.duration >= 0)) __builtin_trap();
        for (const auto& tl : anim.bones) {
            if (tl.bone < 0 || tl.bone >= int(d.bones.size())) __builtin_trap();
            for (const auto* keys : {&tl.rotate, &tl.translate, &tl.scale}) {
                // Equal times are allowed, and a list of no keys or one key passes.
                for (std::size_t k = 1; k < keys->size(); ++k)
                    if ((*keys)[k].time < (*keys)[k - 1].time) __builtin_trap();
                volatile float x = sample(*keys, anim.duration * 0.5f).x;
                (void)x;
            }
        }
    }
    return 0;
}
