#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/AssetManifest.h"
#include "engine/base/Ref.h"
#include "engine/render/AtlasIndex.h"
#include "engine/render/PictureParts.h"
#include "engine/render/Texture.h"

namespace qm {

// Textures by asset name. A missing or broken file is reported once per request as
// `asset missing`; a picture the pack's manifest lists is then drawn as a placeholder of its
// listed size (layouts and touch boxes stay as designed), any other gives nullptr and callers
// carry on with an empty sprite.
//
// A picture the pack's atlas index places on a page is served as a region of that page (one
// GPU texture for all of them, so that the renderer batches them together); any other name is
// read from its own file. A page lives while any of its regions does.
class TextureCache {
public:
    static TextureCache& instance();

    Texture* addImage(std::string_view name);
    Texture* find(std::string_view name) const;
    // Forgets every cached texture; textures still held by sprites stay valid through them.
    void removeAllTextures();
    // Forgets cached textures nothing else holds, least recently asked for first, until
    // those left take at most `budgetBytes` (4 bytes a pixel). The director calls it when a
    // scene is replaced, so that a finished screen's pictures do not pile up.
    void releaseUnused(std::size_t budgetBytes);
    std::size_t size() const { return textures_.size(); }
    // On by default; off reads every picture from its own file (to compare both pictures).
    // Takes effect for pictures not yet cached.
    void setUseAtlases(bool on) { useAtlases_ = on; }

    // Unused textures kept across a scene change. None: a screen's atlas pages hold all its
    // pictures, so keeping the last screen's would put two screens' worth in memory at once;
    // a screen built again reads its pages again.
    static constexpr std::size_t kUnusedBudgetBytes = 0;

    template <class F>
    void forEach(F&& f) const {
        for (auto& [name, entry] : textures_) f(entry.texture.get());
    }

private:
    Texture* addRegion(std::string_view name);
    Texture* page(const atlas::Region& region);
    // The placeholder pixels of that size, shared by every missing picture of that size.
    Texture& placeholderOf(manifest::PictureSize size);

    struct Entry {
        RefPtr<Texture> texture;
        uint64_t lastUse = 0;
    };
    mutable uint64_t clock_ = 0;
    mutable std::unordered_map<std::string, Entry> textures_;
    // The opaque middle of every picture on the pages read so far (see TextureCache.cpp).
    std::unordered_map<std::string, TexelBox> opaqueMiddles_;
    std::unordered_map<std::string, std::vector<PicturePart>> pictureParts_;
    std::unordered_map<std::string, RefPtr<Texture>> pages_;
    std::map<std::pair<int, int>, RefPtr<Texture>> placeholders_;
    bool useAtlases_ = true;
};

}  // namespace qm
