#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace qm {

// Textures by asset name. A missing or broken file is reported once per request as
// `asset missing`; a picture the pack's manifest lists is then drawn as a placeholder of its
// listed size (layouts and touch boxes stay as designed), any other gives nullptr and callers
// carry on with an empty sprite.
class TextureCache {
public:
    static TextureCache& instance();

    Texture* addImage(std::string_view name);
    Texture* find(std::string_view name) const;
    // Forgets every cached texture; textures still held by sprites stay valid through them.
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

    // Every texture still alive, for re-uploading after a lost graphics context.
    template <class F>
    void forEach(F&& f) const {
        for (auto& [name, tex] : textures_) f(tex.get());
    }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace qm
