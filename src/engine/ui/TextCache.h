// The rendered texts of one canvas: a texture per distinct text, size, face, wrap width and
// alignment, made once and reused each frame; the colour is laid on when drawing. Textures no
// text has used for a while are freed, so a counter that changes every second does not pile up.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/render/RenderBackend.h"

namespace engine {

class FontLibrary;
struct TextRequest;

/// A rendered text.
struct TextTexture {
    TextureHandle texture = 0;  ///< 0 when there is nothing to draw
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
};

class TextCache {
  public:
    /// The texture for request, rendered through fonts onto backend when new.
    const TextTexture& Get(RenderBackend& backend, FontLibrary& fonts, const TextRequest& request);
    /// Ends a drawn frame; now and then frees textures unused for kKeepFrames frames.
    void EndFrame(RenderBackend& backend);
    /// Frees every texture.
    void Clear(RenderBackend& backend);
    /// Number of texts held.
    size_t size() const { return entries_.size(); }

    /// Frames a text is kept after its last use.
    static constexpr long kKeepFrames = 120;

  private:
    using Key = std::tuple<std::string, int, bool, int, int, int>;
    struct Entry {
        TextTexture texture;
        long lastUsed = 0;
    };
    std::map<Key, Entry> entries_;
    long frame_ = 0;
};

}  // namespace engine
