#include "engine/render/TextureCache.h"

#include "engine/base/Files.h"
#include "engine/base/Trace.h"

namespace qm {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::find(std::string_view name) const {
    auto it = textures_.find(std::string(name));
    return it == textures_.end() ? nullptr : it->second.get();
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
    textures_[std::string(name)] = t;
    return t;
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace qm
