// Keeps a long stage cheap to draw: the track's scenery, coins and ground pieces are grouped
// in chunks along x, and only the chunks near the camera's view have their drawables
// switched on. A chunk may lie in the space of a moving object (a scenery layer that drifts
// with the camera); its range then moves with that object. Only drawing is switched: the
// objects, their colliders and behaviours stay as they are.
#pragma once

#include <utility>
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
        size_t space = 0;  // the entry in spaces_ its range lies in
        float minX = 0;
        float maxX = 0;
        std::vector<engine::Weak<engine::DrawableComponent>> drawables;
        bool shown = true;
    };
    // The chunks that lie in one space (the world's, or one moving layer's), in the order they
    // were added. Where their ranges rise along x with every chunk (the usual case), the drawn
    // ones are always one run [shownFrom, shownTo) of them, and a frame looks only at the two
    // ends of that run instead of at every chunk of the stage.
    struct Space {
        engine::Weak<engine::GameObject> anchor;
        const engine::GameObject* added = nullptr;  // the anchor as it was given
        std::vector<size_t> chunks;
        bool inOrder = true;
        size_t shownFrom = 0;
        size_t shownTo = 0;
    };
    void Cull();
    void CullEvery(const Space& space, float shift, float left, float right);
    void CullRun(Space& space, float shift, float left, float right);
    std::pair<size_t, size_t> VisibleRun(const Space& space, float shift, float left,
                                         float right) const;
    void Regroup();
    static void Show(Chunk& chunk, bool shown);

    std::vector<Chunk> chunks_;
    std::vector<Space> spaces_;
    std::vector<size_t> changed_;  // chunks to switch this frame, switched in the order added
    bool regroup_ = true;          // chunks were added or grew since the spaces were sorted
    bool firstFrameDone_ = false;
};

}  // namespace content
