// Keeps a long stage cheap to draw: the track's scenery, coins and ground pieces are grouped
// in chunks along x, and only the chunks near the camera's view have their drawables
// switched on. A chunk may lie in the space of a moving object (a scenery layer that drifts
// with the camera); its range then moves with that object. Only drawing is switched: the
// objects, their colliders and behaviours stay as they are.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/DrawableComponent.h"

namespace engine {
class Camera;
}

namespace content {

class StageCuller : public engine::Component {
  public:
    /// The camera whose view decides what is drawn.
    engine::Weak<engine::Camera> camera;
    /// Extra metres on each side of the view that still count as visible.
    float margin = 8;

    /// Adds a chunk covering x from minX to maxX (metres, in anchor's space, or the world's
    /// without one) and returns its number.
    size_t AddChunk(float minX, float maxX, engine::GameObject* anchor = nullptr);
    /// Puts a drawable spanning x from minX to maxX (in the chunk's space) into chunk number
    /// chunk; the chunk's range grows to cover it.
    void Add(size_t chunk, engine::DrawableComponent* drawable, float minX, float maxX);
    /// Number of chunks.
    size_t chunkCount() const { return chunks_.size(); }
    /// Number of chunks drawn at the moment.
    size_t shownCount() const;

    /// From the second frame on, switches the drawables of each chunk by its distance to the view.
    void LateUpdate() override;

  private:
    struct Chunk {
        engine::Weak<engine::GameObject> anchor;
        float minX = 0;
        float maxX = 0;
        std::vector<engine::Weak<engine::DrawableComponent>> drawables;
        bool shown = true;
    };
    void Cull();
    static void Show(Chunk& chunk, bool shown);

    std::vector<Chunk> chunks_;
    bool firstFrameDone_ = false;
};

}  // namespace content
