#include "engine/render/TextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Trace.h"

namespace qm {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::find(std::string_view name) const {
    auto it = textures_.find(std::string(name));
    if (it == textures_.end()) return nullptr;
    it->second.lastUse = ++clock_;
    return it->second.texture.get();
}

Texture* TextureCache::addImage(std::string_view name) {
    if (Texture* t = find(name)) return t;
    std::string path = files::fullPathFor(name);
    if (path.empty()) {
        trace::assetMissing(name);
        return nullptr;
    }
    auto image = png::readFile(path);
    if (!image || image->empty()) {
        trace::assetMissing(name);
        return nullptr;
    }
    Texture* t = Texture::createWithImage(*image, std::string(name));
    t->setFromFile(path);
    textures_[std::string(name)] = {t, ++clock_};
    return t;
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::releaseUnused(std::size_t budgetBytes) {
    struct Unused {
        uint64_t lastUse;
        std::size_t bytes;
        std::string name;
    };
    std::vector<Unused> unused;
    std::size_t total = 0;
    for (auto& [name, e] : textures_) {
        if (e.texture->referenceCount() != 1) continue;
        std::size_t bytes = std::size_t(e.texture->pixelsWide()) * std::size_t(e.texture->pixelsHigh()) * 4;
        unused.push_back({e.lastUse, bytes, name});
        total += bytes;
    }
    std::sort(unused.begin(), unused.end(),
              [](const Unused& a, const Unused& b) { return a.lastUse < b.lastUse; });
    for (const Unused& u : unused) {
        if (total <= budgetBytes) break;
        textures_.erase(u.name);
        total -= u.bytes;
    }
}

}  // namespace qm
