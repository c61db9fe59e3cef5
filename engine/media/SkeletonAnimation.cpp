/*
 * Plays skeleton animations on numbered tracks and draws the posed skeleton as one textured quad
 * per visible slot. init loads the atlas, then the skeleton, and sizes the pose arrays to match;
 * track entries point into the loaded data, so it must stay in place while they exist. advance
 * moves the track times and switches to queued entries, applyTracks rebuilds the local pose from
 * the setup pose and the keys, and updateWorldTransforms derives the transforms that draw uses. A
 * changed local pose shows only after that last step.
 */
#include "engine/media/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/TextureCache.h"

namespace qm {

namespace {

// An unresolved name and a failed read both end as nullopt and are reported once as a missing
// asset.
std::optional<std::string> readAsset(std::string_view name) {
    std::string path = files::fullPathFor(name);
    auto text = path.empty() ? std::nullopt : files::readAll(path, files::FileKind::Skeleton);
    if (!text) trace::assetMissing(name);
    return text;
}

// Bone space to parent space: translate, turn counter-clockwise, scale.
Affine boneLocal(float x, float y, float rotation, float sx, float sy) {
    // The rightmost factor acts first. With x 10, rotation 90 and sx 2, the point (1, 0) is scaled
    // to (2, 0), turned to (0, 2) and moved to (10, 2).
    return Affine::translation(x, y) * Affine::rotationClockwise(-rotation) *
           Affine::scaling(sx, sy);
}

// Where an entry's animation is after `time` seconds of play.
float animationTime(const SkeletonAnimation::TrackEntry& e) {
    float d = e.animation->duration;
    // Keeps fmod from dividing by zero, which would give NaN and spoil the pose.
    if (d <= 0) return 0;
    // With a duration of 2, an entry played for 5 seconds is at 1 when looping and stays at 2
    // otherwise. The entry's own time is not wrapped; advance compares that running time with
    // start times.
    return e.loop ? std::fmod(e.time, d) : std::min(e.time, d);
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(std::string_view jsonFile,
                                                     std::string_view atlasFile, float scale) {
    return createAutoreleased<SkeletonAnimation>(jsonFile, atlasFile, scale);
}

// Succeeds even when a file is missing: the node then has no bones or no page and draws nothing.
// The atlas has to be parsed before the skeleton, whose attachments are resolved against its
// regions.
bool SkeletonAnimation::init(std::string_view jsonFile, std::string_view atlasFile, float scale) {
    jsonFile_ = std::string(jsonFile);
    if (!std::isfinite(scale) || scale <= 0) {
        log::warn("skeleton", log::format("%s: load scale %g is not usable, 1 taken",
                                          jsonFile_.c_str(), scale));
        scale = 1;
    }
    if (auto text = readAsset(atlasFile)) atlas_ = skeleton::parseAtlas(*text, atlasFile);
    if (!atlas_.page.empty()) {
        page_ = TextureCache::instance().addImage(atlas_.page);
        if (page_) {
            Rect pageRect(0, 0, float(page_->pixelsWide()), float(page_->pixelsHigh()));
            for (const auto& r : atlas_.regions)
                if (r.rect.maxX() > pageRect.maxX() || r.rect.maxY() > pageRect.maxY())
                    log::warn("skeleton", std::string(atlasFile) + ": region \"" + r.name +
                                              "\" reaches outside " + atlas_.page);
        }
    }
    if (auto text = readAsset(jsonFile)) data_ = skeleton::parseSkeleton(*text, atlas_, scale, jsonFile);
    // The pose arrays run parallel to data_.bones and data_.slots and must have their sizes before
    // the setup pose is written.
    bones_.resize(data_.bones.size());
    slotAttachments_.resize(data_.slots.size());
    setToSetupPose();
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::setBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const auto& d = data_.bones[i];
        // The values follow the field order of Bone. The old world transform is carried over and
        // stays out of date until updateWorldTransforms runs.
        bones_[i] = {d.x, d.y, d.rotation, d.scaleX, d.scaleY, bones_[i].world};
    }
}

void SkeletonAnimation::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < slotAttachments_.size(); ++i)
        slotAttachments_[i] = data_.slots[i].attachment;
}

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
    updateWorldTransforms();
}

// Checks shared by setAnimation and addAnimation; operation only names the caller in log lines. On
// nullopt the callers return before touching tracks_, so a refused request leaves playback as it
// was.
std::optional<SkeletonAnimation::TrackEntry> SkeletonAnimation::makeEntry(
    int track, std::string_view name, bool loop, float delay, const char* operation) {
    if (track < 0) {
        log::warn("skeleton", log::format("%s: %s on track %d: tracks start at 0", jsonFile_.c_str(),
                                          operation, track));
        return std::nullopt;
    }
    const skeleton::AnimationData* anim = data_.findAnimation(name);
    if (!anim) {
        log::warn("skeleton", jsonFile_ + ": " + operation + ": no animation \"" +
                                  std::string(name) + "\"");
        return std::nullopt;
    }
    TrackEntry e;
    e.animation = anim;
    e.loop = loop;
    e.delay = std::isfinite(delay) ? delay : 0;
    return e;
}

// Replaces the current entry at once and drops everything queued on the track. The pose itself
// changes with the next applyTracks.
bool SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
    auto e = makeEntry(track, name, loop, 0, "setAnimation");
    if (!e) return false;
    Track& t = tracks_[track];
    t.current = *e;
    t.queue.clear();
    t.idle = 0;
    return true;
}

bool SkeletonAnimation::addAnimation(int track, std::string_view name, bool loop, float delay) {
    auto e = makeEntry(track, name, loop, delay, "addAnimation");
    if (!e) return false;
    Track& t = tracks_[track];
    // On a fully empty track there is nothing to wait for, so an entry without a delay starts
    // right away. One with a delay is queued, and advance counts idle time until it is due.
    if (!t.current && t.queue.empty()) {
        t.idle = 0;
        if (e->delay <= 0) {
            t.current = *e;
            return true;
        }
    }
    t.queue.push_back(*e);
    return true;
}

// The bones keep their last pose until the next applyTracks, which starts again from the setup
// pose. Pointers from getCurrent for this track become invalid.
void SkeletonAnimation::clearTrack(int track) { tracks_.erase(track); }

void SkeletonAnimation::clearTracks() { tracks_.clear(); }

const SkeletonAnimation::TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.current ? &*it->second.current : nullptr;
}

std::size_t SkeletonAnimation::getQueuedCount(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.queue.size();
}

const SkeletonAnimation::Bone* SkeletonAnimation::findBone(std::string_view name) const {
    int i = data_.findBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

int SkeletonAnimation::getSlotAttachment(std::string_view slot) const {
    int i = data_.findSlot(slot);
    return i < 0 ? -1 : slotAttachments_[i];
}

void SkeletonAnimation::advance(float dt) {
    // Written as a negated comparison so that NaN is caught along with negative values. The tracks
    // are still applied with a step of 0.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    for (auto& [index, t] : tracks_) {
        // How far into this frame the next entry began; never more than the frame, so an entry
        // queued long after its start time still plays from its beginning.
        float carry = dt;
        if (t.current) {
            t.current->time += dt;
        } else if (!t.queue.empty()) {
            t.idle += dt;
            float wait = std::max(t.queue.front().delay, 0.0f);
            // The small tolerance absorbs rounding in the summed frame times, which could
            // otherwise delay the start by a frame.
            if (t.idle + 1e-6f < wait) continue;
            t.current = t.queue.front();
            t.queue.pop_front();
            t.current->time = std::min(t.idle - wait, dt);
            t.idle = 0;
        }
        // One frame may pass through several entries. With the current one (duration 1) at 1.4
        // after a step of 0.5, the next, lasting 0.2, starts with 0.4 already played and hands
        // over 0.2 to the one after it. Each pass removes an entry, so zero durations cannot loop
        // forever.
        while (t.current && !t.queue.empty()) {
            const TrackEntry& next = t.queue.front();
            // A positive delay counts from the start of the current entry; otherwise the next one
            // waits for a full duration, even if the current one loops.
            float startAt = next.delay > 0 ? next.delay : t.current->animation->duration;
            if (t.current->time + 1e-6f < startAt) break;
            carry = std::clamp(t.current->time - startAt, 0.0f, carry);
            // The entry is copied before pop_front, which destroys what next refers to.
            t.current = next;
            t.current->time = carry;
            t.queue.pop_front();
        }
    }
    applyTracks();
}

// Starts from the setup pose each time, so offsets do not add up from frame to frame. Rotate and
// translate keys are added to the setup values and scale keys multiply them. When two tracks key
// the same property of a bone, the one visited later replaces the other's value instead of
// blending with it.
void SkeletonAnimation::applyTracks() {
    setBonesToSetupPose();
    for (auto& [index, t] : tracks_) {
        if (!t.current) continue;
        float time = animationTime(*t.current);
        for (const auto& tl : t.current->animation->bones) {
            Bone& b = bones_[tl.bone];
            const auto& setup = data_.bones[tl.bone];
            if (!tl.rotate.empty()) b.rotation = setup.rotation + skeleton::sample(tl.rotate, time).x;
            if (!tl.translate.empty()) {
                auto k = skeleton::sample(tl.translate, time);
                b.x = setup.x + k.x;
                b.y = setup.y + k.y;
            }
            if (!tl.scale.empty()) {
                auto k = skeleton::sample(tl.scale, time);
                b.scaleX = setup.scaleX * k.x;
                b.scaleY = setup.scaleY * k.y;
            }
        }
    }
    updateWorldTransforms();
}

void SkeletonAnimation::updateWorldTransforms() {
    // Bones are listed parents first, so a parent's world transform is always ready.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        Affine local = boneLocal(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = data_.bones[i].parent;
        // These transforms lead to the node's own space; draw puts the node's transform in front.
        b.world = parent >= 0 ? bones_[parent].world * local : local;
    }
}

void SkeletonAnimation::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!page_ || opacity == 0) return;
    float pw = float(page_->pixelsWide()), ph = float(page_->pixelsHigh());
    // Adding 127 rounds to the nearest value: 101 at opacity 128 is 50.7 and becomes 51. The tint
    // is premultiplied to match the blend function used below.
    auto premul = [opacity](uint8_t c) { return uint8_t((unsigned(c) * opacity + 127) / 255); };
    Color4B c{premul(color_.r), premul(color_.g), premul(color_.b), opacity};
    for (std::size_t i = 0; i < data_.slots.size(); ++i) {
        int ai = slotAttachments_[i];
        if (ai < 0) continue;
        const auto& att = data_.attachments[ai];
        if (att.region < 0) continue;
        const Rect& r = atlas_.regions[att.region].rect;
        // The attachment's size is used as the scale, so the unit square around the origin becomes
        // a rectangle centred on the attachment's position.
        Affine t = world * bones_[data_.slots[i].bone].world *
                   boneLocal(att.x, att.y, att.rotation, att.width, att.height);
        float u0 = r.minX() / pw, u1 = r.maxX() / pw, v0 = r.minY() / ph, v1 = r.maxY() / ph;
        // Corners go bottom left, bottom right, top left, top right. Image rows run downwards
        // while y points up, so the bottom corners take v1.
        QuadVertex q[4] = {{t.apply({-0.5f, -0.5f}), u0, v1, c},
                           {t.apply({0.5f, -0.5f}), u1, v1, c},
                           {t.apply({-0.5f, 0.5f}), u0, v0, c},
                           {t.apply({0.5f, 0.5f}), u1, v0, c}};
        renderer.drawQuad(page_.get(), q, BlendFunc::premultiplied());
    }
}

}  // namespace qm
