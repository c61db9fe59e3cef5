#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/media/Skeleton.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qm {

// A skeleton (docs/skeleton.md) played on engine time. Skeleton space has y up and its origin
// at the node's position. Each frame the bones start from the setup pose and every track's
// current animation is applied on top, lower track numbers first, so a higher track wins on
// the bone properties it keys. Slots draw their attachment's region as one quad each, in slot
// order.
//
// Queueing: an entry added to a track starts when the entry before it (the last queued one, or
// the playing one) has played `delay` seconds, or, with delay <= 0, when it has played its
// duration once (one cycle of a looping entry). On an idle track the entry starts after
// `delay` seconds (at once for delay <= 0). A non-looping entry with nothing queued after it
// holds its last pose.
class SkeletonAnimation : public Node {
public:
    // Missing or malformed files give an empty skeleton that draws nothing (logged).
    static SkeletonAnimation* createWithFile(std::string_view jsonFile, std::string_view atlasFile,
                                             float scale = 1);
    using Node::init;
    bool init(std::string_view jsonFile, std::string_view atlasFile, float scale);
    const char* className() const override { return "SkeletonAnimation"; }

    struct TrackEntry {
        const skeleton::AnimationData* animation = nullptr;
        bool loop = false;
        float delay = 0;
        float time = 0;  // seconds played
    };

    // Replaces what the track plays and drops its queue; an unknown name changes nothing
    // (logged) and gives false.
    bool setAnimation(int track, std::string_view name, bool loop);
    bool addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    // The playing entry, or nullptr.
    const TrackEntry* getCurrent(int track) const;
    std::size_t getQueuedCount(int track) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        Affine world;  // bone space to skeleton space
    };
    const Bone* findBone(std::string_view name) const;
    const skeleton::SkeletonData& getData() const { return data_; }
    const skeleton::Atlas& getAtlas() const { return atlas_; }
    // The attachment a slot shows, -1 for none.
    int getSlotAttachment(std::string_view slot) const;

    // Advances the tracks by dt and poses the skeleton (what the per-frame update does).
    void advance(float dt);
    void update(float dt) override { advance(dt); }
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::deque<TrackEntry> queue;
        float idle = 0;  // time an empty track has waited for its first queued entry
    };

    std::optional<TrackEntry> makeEntry(int track, std::string_view name, bool loop, float delay,
                                        const char* operation);
    void applyTracks();
    void updateWorldTransforms();

    skeleton::SkeletonData data_;
    skeleton::Atlas atlas_;
    std::string jsonFile_;
    RefPtr<Texture> page_;
    std::vector<Bone> bones_;
    std::vector<int> slotAttachments_;
    std::map<int, Track> tracks_;
};

}  // namespace qm
