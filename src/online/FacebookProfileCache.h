// The cache of Facebook profile pictures: one PNG file per cache name in the folder
// "/FacebookProfile/" of the data folder, the name turned into a file name by replacing every
// "/" with "%". Failures are logged with the cache's fixed prefixes and lose nothing else.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture;
}

class FacebookProfileCache {
  public:
    /// A cache in folder (the data folder followed by "/FacebookProfile/").
    explicit FacebookProfileCache(std::string folder) : folder_(std::move(folder)) {}

    /// The file name of a cache name: every "/" becomes "%".
    static std::string ImportUrl(const std::string& name);
    /// The cache name of a file name: every "%" becomes "/".
    static std::string ExportUrl(const std::string& fileName);

    /// Writes the picture under name (creating the folder).
    void SaveImage(const engine::Texture& texture, const std::string& name) const;
    /// The picture under name, or null when it is not cached or cannot be read.
    std::shared_ptr<engine::Texture> LoadImage(const std::string& name) const;
    /// Deletes the folder with everything in it.
    void ClearProfilesImageCatch() const;
    /// The file of a cache name.
    std::string PathOf(const std::string& name) const { return folder_ + ImportUrl(name); }

  private:
    std::string folder_;
};
