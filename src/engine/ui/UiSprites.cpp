#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kPixelsPerUnit = 2;  // drawn at twice the canvas resolution, sharp when scaled up

uint32_t Pack(Color c) {
    // Clamping keeps a channel from spilling into its neighbour's byte. White with alpha 0.5
    // becomes 0xFFFFFF80, because 127.5 rounds to 128.
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); };
    return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | ch(c.a);
}

// Coverage of pixel (x, y) by a rounded square of side n with corner radius r (pixels).
float RoundedCoverage(int x, int y, int n, float r) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float size = static_cast<float>(n);
    // The clamp finds the nearest point of the inner square that holds the corner centres, so only
    // the corners are curved. With n 42 and r 20, pixel (0, 20) is 19.5 away and fully covered,
    // while pixel (0, 0) is about 27.6 away and clear.
    const float cx = std::clamp(px, r, size - r), cy = std::clamp(py, r, size - r);
    return Clamp01(r - std::hypot(px - cx, py - cy) + 0.5f);
}

// The key has to carry every value that changes the picture, since sprites with equal keys share
// one texture.
std::shared_ptr<Texture> Shared(Engine& engine, const std::string& key,
                                const std::function<std::shared_ptr<Texture>()>& make) {
    // Nothing is drawn without a renderer (a replay checked headless): no picture is painted.
    if (Renderer* r = Renderer::Of(engine)) return r->textures().GetOrCreate("ui/" + key, make);
    return nullptr;
}

UiSprite Rounded(Engine& engine, float radius, bool sliced) {
    const float r = std::max(1.0f, std::round(radius * kPixelsPerUnit));
    // The two extra pixels leave a middle to stretch between the borders: radius 10 gives r 20 and
    // n 42. As n follows from r alone, it is enough for the key, and a disc and a rounded
    // rectangle of equal radius share a texture.
    const int n = static_cast<int>(r) * 2 + 2;
    UiSprite sprite = UiSprite::Of(Shared(engine, "rounded" + std::to_string(n), [n, r] {
        std::vector<uint32_t> rgba(static_cast<size_t>(n) * static_cast<size_t>(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                rgba[static_cast<size_t>(y * n + x)] =
                    Pack(Color{1, 1, 1, RoundedCoverage(x, y, n, r)});
        return std::make_shared<Texture>(n, n, std::move(rgba));
    }));
    if (sliced) sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = r;
    sprite.pixelsPerUnit = kPixelsPerUnit;
    return sprite;
}

// The ring's pixel: white where it lies within thickness of the rounded square's edge, a
// faint dark rim on both sides of that band, clear elsewhere (straight alpha).
uint32_t RingPixel(int x, int y, int n, float r, float thickness, float rim) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float size = static_cast<float>(n);
    const float cx = std::clamp(px, r, size - r), cy = std::clamp(py, r, size - r);
    const float inside = r - std::hypot(px - cx, py - cy);  // distance in from the edge
    // With thickness 4 and rim 2, core is the white band from 2 to 6 pixels in, and band also
    // takes in the rims, from 0 to 8. The added 0.5 softens each edge over one pixel. At 1 pixel
    // in, core is 0 and band 1, giving black with alpha 0.45.
    const float core = Clamp01(std::min(inside - rim, rim + thickness - inside) + 0.5f);
    const float band = Clamp01(std::min(inside, 2 * rim + thickness - inside) + 0.5f);
    const float dark = 0.45f * band * (1 - core);
    const float alpha = core + dark;
    // Leaving here also keeps the division below from dividing by zero.
    if (alpha <= 0) return 0;
    // Dividing by alpha gives the unpremultiplied colour: at 2 pixels in, core 0.5 and dark 0.225
    // make alpha 0.725 and white about 0.69.
    const float white = core / alpha;
    return Pack(Color{white, white, white, alpha});
}

}  // namespace

UiSprite UiSprites::RoundedRect(Engine& engine, float radius) {
    return Rounded(engine, radius, true);
}

UiSprite UiSprites::RoundedRing(Engine& engine, float radius, float thickness) {
    const float t = std::max(1.0f, std::round(thickness * kPixelsPerUnit));
    const float rim = kPixelsPerUnit;  // one canvas unit each side
    // The radius is raised until the band and both rims fit inside the corner: t 4 needs at least
    // 4 + 4 + 1 = 9.
    const float r = std::max(t + 2 * rim + 1, std::round(radius * kPixelsPerUnit));
    const int n = static_cast<int>(r) * 2 + 2;
    const std::string key = "ring" + std::to_string(n) + "-" + std::to_string(static_cast<int>(t));
    UiSprite sprite = UiSprite::Of(Shared(engine, key, [n, r, t, rim] {
        std::vector<uint32_t> rgba(static_cast<size_t>(n) * static_cast<size_t>(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                rgba[static_cast<size_t>(y * n + x)] = RingPixel(x, y, n, r, t, rim);
        return std::make_shared<Texture>(n, n, std::move(rgba));
    }));
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = r;
    sprite.pixelsPerUnit = kPixelsPerUnit;
    return sprite;
}

UiSprite UiSprites::Circle(Engine& engine, float radius) {
    // A clear pixel all round the disc: an edge that touched the picture's border would be cut
    // straight by the image's rectangle, most visibly on a disc drawn larger than its picture.
    const float r = std::max(1.0f, std::round(radius * kPixelsPerUnit));
    const int n = static_cast<int>(r) * 2 + 4;
    UiSprite sprite = UiSprite::Of(Shared(engine, "circle" + std::to_string(n), [n] {
        const float centre = static_cast<float>(n) / 2, disc = centre - 1.5f;
        std::vector<uint32_t> rgba(static_cast<size_t>(n) * static_cast<size_t>(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - centre,
                                           static_cast<float>(y) + 0.5f - centre);
                rgba[static_cast<size_t>(y * n + x)] =
                    Pack(Color{1, 1, 1, Clamp01(disc - d + 0.5f)});
            }
        return std::make_shared<Texture>(n, n, std::move(rgba));
    }));
    sprite.pixelsPerUnit = kPixelsPerUnit;
    return sprite;
}

UiSprite UiSprites::VerticalGradient(Engine& engine, Color top, Color bottom) {
    const std::string key =
        "gradient" + std::to_string(Pack(top)) + "-" + std::to_string(Pack(bottom));
    return UiSprite::Of(Shared(engine, key, [top, bottom] {
        constexpr int kHeight = 128;
        std::vector<uint32_t> rgba(kHeight);
        for (int y = 0; y < kHeight; ++y) {
            // Dividing by 127 rather than 128 makes the first row exactly the top colour and the
            // last row exactly the bottom one.
            const float t = static_cast<float>(y) / (kHeight - 1);
            rgba[static_cast<size_t>(y)] =
                Pack({LerpUnclamped(top.r, bottom.r, t), LerpUnclamped(top.g, bottom.g, t),
                      LerpUnclamped(top.b, bottom.b, t), LerpUnclamped(top.a, bottom.a, t)});
        }
        return std::make_shared<Texture>(1, kHeight, std::move(rgba));
    }));
}

}  // namespace engine
