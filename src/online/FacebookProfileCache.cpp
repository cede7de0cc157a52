/*
 * Stores pictures as PNG files and reads them back as textures, converting between the engine's
 * pixel words and SDL surfaces. SaveImage and LoadImage both find the file through PathOf, so a
 * picture is found again under the name it was saved with. Errors end in a log line and, for
 * loading, a null result.
 */
#include "online/FacebookProfileCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/render/Texture.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

// A profile picture is a small PNG.
constexpr size_t kMaxPictureBytes = 8 << 20;

std::string Replace(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

}  // namespace

// A "/" would otherwise be read as a subfolder: "a/b" is stored as "a%b", directly in the cache
// folder.
std::string FacebookProfileCache::ImportUrl(const std::string& name) {
    return Replace(name, '/', '%');
}

// Gives back the cache name as long as that name had no "%" of its own.
std::string FacebookProfileCache::ExportUrl(const std::string& fileName) {
    return Replace(fileName, '%', '/');
}

void FacebookProfileCache::SaveImage(const engine::Texture& texture,
                                     const std::string& name) const {
    std::error_code ec;
    // A folder that already exists is not an error, so this can run before each save.
    fs::create_directories(folder_, ec);
    if (ec) {
        platform::Log::Debug("error save profile facebook : " + ec.message());
        return;
    }
    // The pixels are 0xRRGGBBAA words, which is SDL's RGBA8888 layout.
    std::vector<uint32_t> pixels = texture.pixels();
    // The surface uses the vector's memory without copying it, so pixels must outlive the surface.
    // The row length is given in bytes, four per pixel.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), texture.width(), texture.height(), 32,
                                           texture.width() * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface || IMG_SavePNG(surface, PathOf(name).c_str()) != 0)
        platform::Log::Debug(std::string("error save profile facebook : ") + SDL_GetError());
    SDL_FreeSurface(surface);
}

std::shared_ptr<engine::Texture> FacebookProfileCache::LoadImage(const std::string& name) const {
    const std::string path = PathOf(name);
    const platform::FileText file = platform::ReadTextFile(path, kMaxPictureBytes);
    // A picture not yet cached is an ordinary case and is not logged.
    if (file.missing) return nullptr;
    if (!file.text) {
        platform::Log::Debug("error load profile facebook : " + path + " " + file.error);
        return nullptr;
    }
    // Reads straight from file.text, which must stay alive until the image is decoded. The 1
    // passed to IMG_Load_RW makes it close this stream, even on failure.
    SDL_RWops* bytes = SDL_RWFromConstMem(file.text->data(), static_cast<int>(file.text->size()));
    SDL_Surface* loaded = bytes ? IMG_Load_RW(bytes, 1) : nullptr;
    // PNG files decode to various layouts; converting gives the one 32-bit word per pixel that the
    // copy below relies on.
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgba) {
        platform::Log::Debug(std::string("error load profile facebook : ") + SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * rgba->h);
    // Copied row by row because a surface may pad its rows. With 3 pixels a row and a pitch of 16
    // bytes, row 2 starts at byte 32 but goes to index 6.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch);
        std::copy(row, row + rgba->w, pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w);
    }
    auto texture = std::make_shared<engine::Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

void FacebookProfileCache::ClearProfilesImageCatch() const {
    std::error_code ec;
    // With no folder there is nothing to clear; the next SaveImage creates it again.
    if (!fs::exists(folder_, ec)) return;
    fs::remove_all(folder_, ec);
    if (ec) platform::Log::Debug("error Clear Catch profile facebook : " + ec.message());
}
