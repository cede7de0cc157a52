/*
 * Shares textures by key and uses their reference counts to tell which ones are still needed
 * outside the cache.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Texture> TextureCache::GetOrCreate(
    const std::string& key, const std::function<std::shared_ptr<Texture>()>& make) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    std::shared_ptr<Texture> texture = make ? make() : nullptr;
    // A null result is not stored, so the next request for this key calls make again.
    if (texture) textures_[key] = texture;
    return texture;
}

int TextureCache::UnloadUnused() {
    int dropped = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second.use_count() == 1) {
            it = textures_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace engine
