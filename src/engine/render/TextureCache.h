// Textures made in code, kept by name so scenes that come back reuse them, and dropped by
// UnloadUnused once nothing but the cache holds them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

class TextureCache {
  public:
    /// The texture cached under key, made with make when it is not there yet.
    std::shared_ptr<Texture> GetOrCreate(const std::string& key,
                                         const std::function<std::shared_ptr<Texture>()>& make);
    /// True when a texture is cached under key.
    bool Contains(const std::string& key) const { return textures_.contains(key); }
    /// Drops textures only the cache holds; returns how many went.
    int UnloadUnused();
    /// Number of cached textures.
    size_t size() const { return textures_.size(); }
    /// Drops everything.
    void Clear() { textures_.clear(); }

  private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
