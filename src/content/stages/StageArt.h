// The stages' pictures, painted in code and shared through the renderer's texture cache: the
// ground and its top edge in the stage's colours, coins, fuel cans, distance signs, the finish
// gate, the scenery along the track (trees, cacti, snowy pines, rocks, craters, the moon base)
// and the sky's sun, clouds and planet. World sizes of the pictures are chosen where they are
// placed; each picture's proportions are given beside it.
#pragma once

#include <memory>
#include <string>

#include "content/GameCatalog.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Texture;
}  // namespace engine

namespace content {

/// The four looks a stage can have, picked by its theme's decor.
enum class StageKind { Hills, Desert, Snow, Moon };

/// The look of a theme: "cacti" desert, "pines" snow, "craters" moon, anything else hills.
StageKind KindOf(const StageTheme& theme);

class StageArt {
  public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    /// Tileable ground in the theme's colours, square.
    static TexturePtr Ground(engine::Engine& engine, const StageTheme& theme, StageKind kind);
    /// A stone buried in the ground, 4 wide by 3 high; variant picks one of three.
    static TexturePtr Stone(engine::Engine& engine, const StageTheme& theme, int variant);
    /// The band along the surface (grass, sand, snow or dust), 128 x 40: the surface line
    /// crosses it at kEdgeLine of its height.
    static TexturePtr Edge(engine::Engine& engine, const StageTheme& theme, StageKind kind);
    /// The soft shade the edge throws on the ground below it: dark at the top row, clear at
    /// the bottom, 4 x 32.
    static TexturePtr EdgeShade(engine::Engine& engine, StageKind kind);
    /// A gold coin, square.
    static TexturePtr Coin(engine::Engine& engine);
    /// A red fuel can, 4 wide by 5 high.
    static TexturePtr FuelCan(engine::Engine& engine);
    /// A distance sign on its post reading "<metres> m", square, the post's foot at the bottom.
    static TexturePtr Sign(engine::Engine& engine, StageKind kind, int metres);
    /// The finish banner, 4 wide by 1 high.
    static TexturePtr FinishBanner(engine::Engine& engine);
    /// A striped gate post, 1 wide by 8 high.
    static TexturePtr GatePost(engine::Engine& engine);
    /// A chequered flag on a short pole, 4 wide by 3 high, the pole's foot at the lower left.
    static TexturePtr CheckeredFlag(engine::Engine& engine);
    /// The chequered line on the ground at the finish, 1 wide by 4 high.
    static TexturePtr FinishLine(engine::Engine& engine);
    /// A piece of scenery for the stage's kind; variant picks among a few, foot at the bottom
    /// centre. Proportions in DecorAspect.
    static TexturePtr Decor(engine::Engine& engine, StageKind kind, int variant);
    /// Width / height of a decor picture.
    static float DecorAspect(StageKind kind, int variant);
    /// Number of decor variants of a kind.
    static int DecorVariants(StageKind kind);
    /// A crater's rim on the moon's surface seen from the side, 2 wide by 1 high, foot at the
    /// bottom.
    static TexturePtr Crater(engine::Engine& engine);
    /// The sun with its glow, square.
    static TexturePtr Sun(engine::Engine& engine);
    /// A fluffy cloud, twice as wide as high; variant picks one of three.
    static TexturePtr Cloud(engine::Engine& engine, int variant);
    /// The blue planet hanging in the moon's sky, square.
    static TexturePtr Planet(engine::Engine& engine);
    /// A soft round glow (stars, snowflakes, confetti), square, white.
    static TexturePtr Glow(engine::Engine& engine);
    /// A small square for confetti, white.
    static TexturePtr Chip(engine::Engine& engine);

    /// Where the surface line crosses the edge band, share of its height from the top.
    static constexpr float kEdgeLine = 0.42f;
};

}  // namespace content
