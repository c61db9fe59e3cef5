#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

// The skeleton and atlas formats of docs/skeleton.md. Parsing never fails outright: what can be
// read is kept and every part that cannot is logged and left out.
namespace qm::skeleton {

struct Region {
    std::string name;
    Rect rect;  // pixels, origin at the page's top-left corner
};

struct Atlas {
    std::string page;  // the PNG holding every region; empty when the atlas names none
    std::vector<Region> regions;

    // Index of the region, or -1.
    int find(std::string_view name) const;
};

// `source` names the file in log lines.
Atlas parseAtlas(std::string_view text, std::string_view source);

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct AttachmentData {
    std::string name;
    int region = -1;
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // index into attachments, -1: shows nothing
};

// A key of a timeline; rotate keys keep their value in x.
struct Key {
    float time = 0;
    float x = 0, y = 0;
};

struct BoneTimelines {
    int bone = 0;
    std::vector<Key> rotate, translate, scale;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimelines> bones;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AttachmentData> attachments;
    std::vector<AnimationData> animations;

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const AnimationData* findAnimation(std::string_view name) const;
};

// Lengths (bone and attachment positions and sizes, translate keys) are multiplied by `scale`.
// Malformed JSON gives an empty skeleton.
SkeletonData parseSkeleton(std::string_view json, const Atlas& atlas, float scale,
                           std::string_view source);

// A timeline's value at `time`: linear between keys, the first key before it, the last after.
Key sample(const std::vector<Key>& keys, float time);

}  // namespace qm::skeleton
