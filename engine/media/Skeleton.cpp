/*
 * Turns the text of an atlas and of a JSON skeleton into plain lists linked by index, and samples
 * key timelines. parseAtlas works line by line; parseSkeleton takes its result and reads bones,
 * attachments, slots and animations in that order, because the later readers turn names into
 * indices of what the earlier ones stored. A faulty entry does not stop the reading, and a stored
 * index either fits its list or is -1. Nothing is kept between calls: the lists and name indices
 * are handed from reader to reader.
 */
#include "engine/media/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/FloatText.h"
#include "engine/base/Log.h"

namespace qm::skeleton {

namespace {

using nlohmann::json;

// Names to their index, so that files with many bones, slots or regions load in linear time.
using NameIndex = std::unordered_map<std::string, int>;

// Maps each name to its position in the list. emplace leaves an existing entry alone, so of two
// equal names the first wins, as in the linear find methods below. The positions hold only while
// the list is not reordered, so build the index once the list is complete.
template <class T>
NameIndex indexByName(const std::vector<T>& items) {
    NameIndex index;
    for (std::size_t i = 0; i < items.size(); ++i) index.emplace(items[i].name, int(i));
    return index;
}

// Gives -1 for an unknown name, the same value the data structs use for "no parent", "no region"
// and "no attachment", so the result can be stored directly.
int lookUp(const NameIndex& index, const std::string& name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

// The log lines are joined with +, which needs a std::string on the left rather than a view.
std::string sourceName(std::string_view source) { return std::string(source); }

// Reads a number field times `scale`, warning when the field is there but is not a number or
// the product is no finite float (1e39 would put every vertex of the character at infinity).
float number(const json& obj, const char* key, float fallback, std::string_view source,
             const std::string& what, float scale = 1) {
    auto it = obj.find(key);
    // The fallback is in file units and is scaled like a value that was read: an attachment
    // without a width on a region 100 pixels wide, loaded at scale 0.5, becomes 50 wide.
    if (it == obj.end()) return fallback * scale;
    if (!it->is_number()) {
        log::warn("skeleton", sourceName(source) + ": " + what + ": \"" + key +
                                  "\" is not a number, " + log::format("%g", fallback) + " taken");
        return fallback * scale;
    }
    // The product is formed in double so that it can be checked before narrowing; 1e39 fits a
    // double but not a float.
    const double value = it->get<double>() * double(scale);
    if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<float>::max())) {
        log::warn("skeleton", sourceName(source) + ": " + what + ": \"" + key +
                                  "\" is not a finite float, " + log::format("%g", fallback) +
                                  " taken");
        return fallback * scale;
    }
    return float(value);
}

// A string field, or empty when absent or of another type.
std::string text(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Splits at blanks and returns views into the given line, so the text behind it must outlive the
// result. A carriage return counts as a blank, which lets files with CRLF line ends read the same.
// A blank line gives an empty list.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // After trailing blanks the second scan finds nothing and i equals start; without this
        // test an empty word would be added and the callers' word counts would be off.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Atlas numbers; "nan" and "inf" read as floats but place no region.
bool toFloat(std::string_view s, float& out) {
    return parseFloat(s, out) && std::isfinite(out);
}

// Reads one timeline into keys sorted by time. A rotate key has a single "value", kept in x; other
// keys have x and y, multiplied by lengthScale. defaultValue stands in for a missing component and
// must be the neutral one for the timeline: 0 for offsets, 1 for scale factors. A key without a
// time counts as being at 0.
std::vector<Key> readKeys(const json& list, bool isRotate, float defaultValue, float lengthScale,
                          std::string_view source, const std::string& what) {
    std::vector<Key> keys;
    if (!list.is_array()) {
        log::warn("skeleton", sourceName(source) + ": " + what + " is not a list of keys, ignored");
        return keys;
    }
    for (const json& k : list) {
        if (!k.is_object()) {
            log::warn("skeleton", sourceName(source) + ": " + what + ": a key is not an object, ignored");
            continue;
        }
        Key key;
        key.time = number(k, "time", 0, source, what);
        if (isRotate) {
            key.x = number(k, "value", defaultValue, source, what);
        } else {
            key.x = number(k, "x", defaultValue, source, what, lengthScale);
            key.y = number(k, "y", defaultValue, source, what, lengthScale);
        }
        keys.push_back(key);
    }
    // sample searches by halving and needs ascending times. The sort is stable so that keys with
    // equal times keep their file order, which decides the value on each side of a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return keys;
}

// Fills data.bones and boneIndex together. A parent is looked up among the bones accepted so far,
// so it stands at a lower index than its children, and no bone can be its own ancestor. The world
// transform pass relies on this order.
void readBones(const json& root, SkeletonData& data, NameIndex& boneIndex, float scale,
               std::string_view source) {
    auto it = root.find("bones");
    if (it == root.end() || !it->is_array()) {
        log::warn("skeleton", sourceName(source) + ": no \"bones\" list");
        return;
    }
    for (const json& b : *it) {
        std::string name = b.is_object() ? text(b, "name") : std::string();
        if (name.empty()) {
            log::warn("skeleton", sourceName(source) + ": a bone without a name, ignored");
            continue;
        }
        if (boneIndex.count(name)) {
            log::warn("skeleton", sourceName(source) + ": bone \"" + name + "\" defined twice, the second ignored");
            continue;
        }
        BoneData bone;
        bone.name = name;
        std::string parent = text(b, "parent");
        if (!parent.empty()) {
            // A parent listed further down, or the bone itself, is not in the index yet and counts
            // as unknown. The bone is then dropped, and its own children are dropped in turn
            // because they no longer find it.
            bone.parent = lookUp(boneIndex, parent);
            if (bone.parent < 0) {
                log::warn("skeleton", sourceName(source) + ": bone \"" + name +
                                          "\" has the unknown parent \"" + parent + "\", ignored");
                continue;
            }
        }
        std::string what = "bone \"" + name + "\"";
        bone.x = number(b, "x", 0, source, what, scale);
        bone.y = number(b, "y", 0, source, what, scale);
        bone.rotation = number(b, "rotation", 0, source, what);
        bone.scaleX = number(b, "scaleX", 1, source, what);
        bone.scaleY = number(b, "scaleY", 1, source, what);
        // The name is registered only once the bone is certain to be kept, and just before it is
        // pushed, so that the current list size is its index.
        boneIndex.emplace(name, int(data.bones.size()));
        data.bones.push_back(bone);
    }
}

// Needs the finished atlas, and must run before readSlots, which looks attachments up by name. The
// JSON library keeps object members sorted by name, so the list comes out in name order and not in
// file order.
void readAttachments(const json& root, SkeletonData& data, const Atlas& atlas, float scale,
                     std::string_view source) {
    auto it = root.find("attachments");
    if (it == root.end()) return;
    if (!it->is_object()) {
        log::warn("skeleton", sourceName(source) + ": \"attachments\" is not an object, ignored");
        return;
    }
    const NameIndex regionIndex = indexByName(atlas.regions);
    for (auto& [name, a] : it->items()) {
        std::string what = "attachment \"" + name + "\"";
        if (!a.is_object()) {
            log::warn("skeleton", sourceName(source) + ": " + what + " is not an object, ignored");
            continue;
        }
        AttachmentData att;
        att.name = name;
        std::string region = text(a, "region");
        // The region name may be left out when it equals the attachment's own name.
        if (region.empty()) region = name;
        att.region = lookUp(regionIndex, region);
        Size regionSize;
        // An attachment without a region is still kept, with region -1, so slots can refer to it
        // and drawing skips it. Its default size is then zero.
        if (att.region < 0)
            log::warn("skeleton", sourceName(source) + ": " + what + " uses the region \"" + region +
                                      "\" that the atlas does not have; it is not drawn");
        else
            regionSize = atlas.regions[att.region].rect.size;
        att.x = number(a, "x", 0, source, what, scale);
        att.y = number(a, "y", 0, source, what, scale);
        att.rotation = number(a, "rotation", 0, source, what);
        // Without a size of its own the attachment takes the region's pixel size, multiplied by
        // the load scale inside number.
        att.width = number(a, "width", regionSize.width, source, what, scale);
        att.height = number(a, "height", regionSize.height, source, what, scale);
        data.attachments.push_back(att);
    }
}

// Slots come from a JSON array and keep their file order, which is also the order they are drawn
// in. A slot whose bone is unknown is dropped, because drawing uses the bone index without a
// check.
void readSlots(const json& root, SkeletonData& data, const NameIndex& boneIndex,
               std::string_view source) {
    auto it = root.find("slots");
    if (it == root.end()) return;
    if (!it->is_array()) {
        log::warn("skeleton", sourceName(source) + ": \"slots\" is not a list, ignored");
        return;
    }
    const NameIndex attachmentIndex = indexByName(data.attachments);
    for (const json& s : *it) {
        std::string name = s.is_object() ? text(s, "name") : std::string();
        if (name.empty()) {
            log::warn("skeleton", sourceName(source) + ": a slot without a name, ignored");
            continue;
        }
        SlotData slot;
        slot.name = name;
        std::string bone = text(s, "bone");
        slot.bone = lookUp(boneIndex, bone);
        if (slot.bone < 0) {
            log::warn("skeleton", sourceName(source) + ": slot \"" + name + "\" is on the unknown bone \"" +
                                      bone + "\", ignored");
            continue;
        }
        std::string attachment = text(s, "attachment");
        // A slot may name no attachment and start out empty, which is not worth a warning. An
        // unknown name ends with the same -1 but is logged, and the slot stays.
        if (!attachment.empty()) {
            slot.attachment = lookUp(attachmentIndex, attachment);
            if (slot.attachment < 0)
                log::warn("skeleton", sourceName(source) + ": slot \"" + name + "\" shows the unknown attachment \"" +
                                          attachment + "\"; it shows nothing");
        }
        data.slots.push_back(slot);
    }
}

// Resolves bone names to indices and drops timelines of unknown bones, so the player can index its
// bones directly. Only translate keys are lengths and get the load scale; rotate and scale keys
// pass 1. An animation with no bones at all is kept and can still be played for its duration.
void readAnimations(const json& root, SkeletonData& data, const NameIndex& boneIndex, float scale,
                    std::string_view source) {
    auto it = root.find("animations");
    if (it == root.end()) return;
    if (!it->is_object()) {
        log::warn("skeleton", sourceName(source) + ": \"animations\" is not an object, ignored");
        return;
    }
    for (auto& [name, a] : it->items()) {
        std::string what = "animation \"" + name + "\"";
        if (!a.is_object()) {
            log::warn("skeleton", sourceName(source) + ": " + what + " is not an object, ignored");
            continue;
        }
        AnimationData anim;
        anim.name = name;
        float lastKey = 0;
        auto bones = a.find("bones");
        if (bones != a.end() && bones->is_object()) {
            for (auto& [boneName, timelines] : bones->items()) {
                std::string where = what + ", bone \"" + boneName + "\"";
                BoneTimelines tl;
                tl.bone = lookUp(boneIndex, boneName);
                if (tl.bone < 0) {
                    log::warn("skeleton", sourceName(source) + ": " + what + " keys the unknown bone \"" +
                                              boneName + "\", ignored");
                    continue;
                }
                if (!timelines.is_object()) {
                    log::warn("skeleton", sourceName(source) + ": " + where + " is not an object, ignored");
                    continue;
                }
                if (auto r = timelines.find("rotate"); r != timelines.end())
                    tl.rotate = readKeys(*r, true, 0, 1, source, where + " rotate");
                if (auto t = timelines.find("translate"); t != timelines.end())
                    tl.translate = readKeys(*t, false, 0, scale, source, where + " translate");
                if (auto s = timelines.find("scale"); s != timelines.end())
                    tl.scale = readKeys(*s, false, 1, 1, source, where + " scale");
                // The keys are sorted, so the last one of each list is its latest. With rotate
                // ending at 1.2 and translate at 0.8, lastKey becomes 1.2.
                for (auto* keys : {&tl.rotate, &tl.translate, &tl.scale})
                    if (!keys->empty()) lastKey = std::max(lastKey, keys->back().time);
                anim.bones.push_back(std::move(tl));
            }
        } else if (bones != a.end()) {
            log::warn("skeleton", sourceName(source) + ": " + what + ": \"bones\" is not an object, ignored");
        }
        // An explicit duration wins over the last key. A shorter one leaves the later keys
        // unreached; a longer one holds the last values until the end.
        anim.duration = number(a, "duration", lastKey, source, what);
        if (anim.duration < 0) {
            log::warn("skeleton", sourceName(source) + ": " + what + " has a negative duration, 0 taken");
            anim.duration = 0;
        }
        data.animations.push_back(std::move(anim));
    }
}

}  // namespace

// Linear search, meant for single lookups; the loaders use a NameIndex instead.
int Atlas::find(std::string_view name) const {
    for (std::size_t i = 0; i < regions.size(); ++i)
        if (regions[i].name == name) return int(i);
    return -1;
}

// Reads one statement per line, "page FILE" or "region NAME X Y W H". Words are split at blanks
// and a # cuts the line, so names can contain neither. A faulty line is logged with its number and
// skipped; the first page and the first region of a name are the ones that stay.
Atlas parseAtlas(std::string_view text, std::string_view source) {
    Atlas atlas;
    NameIndex regionIndex;
    std::size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; it then ends at the text's end, and start moves past
        // the end, which finishes the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto w = words(line);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            log::warn("skeleton", log::format("%s line %d: %s, ignored", sourceName(source).c_str(),
                                              lineNo, why.c_str()));
        };
        if (w[0] == "page") {
            if (w.size() != 2) {
                bad("a page needs one file name");
            } else if (!atlas.page.empty()) {
                bad("a second page");
            } else {
                atlas.page = std::string(w[1]);
            }
        } else if (w[0] == "region") {
            float v[4];
            // The word count is tested first, so the number words are read only when all of them
            // exist.
            if (w.size() != 6 || !toFloat(w[2], v[0]) || !toFloat(w[3], v[1]) ||
                !toFloat(w[4], v[2]) || !toFloat(w[5], v[3])) {
                bad("a region needs a name, X, Y, W and H");
            } else if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0) {
                // The position may be 0 but the size may not. This test comes before the name is
                // registered, so a rejected region does not block a later, usable one of the same
                // name.
                bad("region \"" + std::string(w[1]) + "\" is not a rectangle");
            } else if (!regionIndex.emplace(std::string(w[1]), int(atlas.regions.size())).second) {
                bad("region \"" + std::string(w[1]) + "\" defined twice");
            } else {
                atlas.regions.push_back({std::string(w[1]), Rect(v[0], v[1], v[2], v[3])});
            }
        } else {
            bad("unknown statement \"" + std::string(w[0]) + "\"");
        }
    }
    if (atlas.page.empty()) log::warn("skeleton", sourceName(source) + ": no page; nothing can be drawn");
    return atlas;
}

int SkeletonData::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

// The pointer leads into the animations list and stays valid only while that list is neither
// changed nor destroyed. An unknown name gives null.
const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

SkeletonData parseSkeleton(std::string_view text, const Atlas& atlas, float scale,
                           std::string_view source) {
    SkeletonData data;
    json root;
    // The parser reports malformed text by throwing; it is caught here so that callers get an
    // empty skeleton instead of an exception.
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        log::error("skeleton", sourceName(source) + ": malformed JSON (" + e.what() + ")");
        return data;
    }
    if (!root.is_object()) {
        log::error("skeleton", sourceName(source) + ": the top level is not an object");
        return data;
    }
    // The order matters: slots need the bone index and the attachments, attachments need the
    // atlas, and animations need the bone index.
    NameIndex boneIndex;
    readBones(root, data, boneIndex, scale, source);
    readAttachments(root, data, atlas, scale, source);
    readSlots(root, data, boneIndex, source);
    readAnimations(root, data, boneIndex, scale, source);
    return data;
}

// Needs keys sorted by time, as readKeys leaves them. An empty timeline gives zeros, which would
// be wrong for scale factors, so callers should test for emptiness first.
Key sample(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    // Finds the first key strictly later than time; the two tests above make sure that it exists
    // and has a predecessor. With keys at 0, 1, 1 and 2, time 1 starts from the second of the
    // equal pair, so two keys at one time make a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float f = span > 0 ? (time - a.time) / span : 1.0f;
    // With x 10 at time 1 and x 30 at time 3, time 1.5 gives f = 0.25 and x = 15. Angles are
    // blended as plain numbers with no wrap, so 350 to 10 turns back through 180.
    return {time, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

}  // namespace qm::skeleton
