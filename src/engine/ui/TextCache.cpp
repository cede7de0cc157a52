/*
 * Maps each distinct text request to a texture, rendering it on first use and stamping it with the
 * current frame on every use. EndFrame advances that frame count and sweeps out old entries.
 */
#include "engine/ui/TextCache.h"

#include <cmath>

#include "engine/ui/FontLibrary.h"

namespace engine {

const TextTexture& TextCache::Get(RenderBackend& backend, FontLibrary& fonts,
                                  const TextRequest& request) {
    Key key{request.text,
            request.pixelSize,
            request.bold,
            request.wrapWidth,
            static_cast<int>(std::lround(request.align * 2)),
            static_cast<int>(std::lround(request.lineSpacing * 100))};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        TextBitmap bitmap;
        // A failed render is stored too, with texture 0, so it is not retried every frame.
        if (fonts.Render(request, bitmap)) {
            entry.texture.texture = backend.CreateTexture(bitmap.width, bitmap.height, bitmap.rgba);
            entry.texture.width = bitmap.width;
            entry.texture.height = bitmap.height;
        }
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void TextCache::EndFrame(RenderBackend& backend) {
    ++frame_;
    // Sweeps run every 120 frames: a text last used in frame 1 survives the sweep at 120 and goes
    // at 240.
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            backend.DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Clear(RenderBackend& backend) {
    for (auto& [key, entry] : entries_) backend.DestroyTexture(entry.texture.texture);
    entries_.clear();
}

}  // namespace engine
