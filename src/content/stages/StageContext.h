// What the pieces of a stage scene share while it is built: the engine, the stage's data and
// look, its ground line, the camera and the culler that keeps drawing to the chunks near the
// camera. The track is cut into kChunkWidth-metre chunks along x from the ground's first point.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/GameCatalog.h"
#include "content/stages/GroundProfile.h"
#include "content/stages/PickupRange.h"
#include "content/stages/StageArt.h"
#include "content/stages/StageCuller.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace content {

// Drawing layers of a stage, back to front.
enum StageLayer : int {
    kSkyLayer = -100,
    kSunLayer = -96,
    kStarsLayer = -95,
    kCloudsLayer = -90,
    kFarRangeLayer = -82,
    kFarLayer = -80,
    kFarCapLayer = -79,
    kNearLayer = -70,
    kNearDecorLayer = -69,
    kDecorLayer = -20,
    kSignLayer = -19,
    kGateLayer = -15,
    kGroundLayer = -10,
    kStoneLayer = -9,
    kGroundShadeLayer = -8,
    kEdgeLayer = -7,
    kPickupLayer = 2,
    kSnowLayer = 30,
};

struct StageContext {
    engine::Engine& engine;
    const StageInfo& stage;
    StageKind kind;
    std::vector<engine::Vec2> ground;              ///< the ground line, left to right, metres
    std::shared_ptr<const GroundProfile> profile;  ///< its lowest points, for the scenery behind
    engine::Camera* camera = nullptr;
    StageCuller* culler = nullptr;
    PickupRange* pickups = nullptr;  ///< keeps the pickups' triggers to those near the car
    float trackChunkStart = 0;       ///< x of the first track chunk's left edge
    size_t firstTrackChunk = 0;      ///< the culler's number of the first track chunk
    size_t trackChunks = 0;

    /// Metres of track per culling chunk.
    static constexpr float kChunkWidth = 100;

    /// Ground height at x, metres.
    float HeightAt(float x) const { return content::HeightAt(ground, x); }
    /// Ground slope at x, degrees.
    float SlopeAt(float x) const { return content::SlopeAt(ground, x); }
    /// The culler's chunk holding track x.
    size_t TrackChunk(float x) const {
        const float at = std::floor((x - trackChunkStart) / kChunkWidth);
        const size_t index = at <= 0 ? 0 : static_cast<size_t>(at);
        return firstTrackChunk + std::min(index, trackChunks - 1);
    }
    /// Puts a drawable spanning track x from minX to maxX into the culler.
    void Cull(float minX, float maxX, engine::DrawableComponent* drawable) const {
        if (culler && trackChunks > 0)
            culler->Add(TrackChunk((minX + maxX) / 2), drawable, minX, maxX);
    }
};

}  // namespace content
