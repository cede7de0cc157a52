// Where something is on the screen, in pixels with y down: the box round a user-interface
// element's corners, or round any points added to it, and whether two such boxes overlap.
#pragma once

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

struct ScreenBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;  ///< empty until a point is added

    /// The box round the element's rectangle (its RectTransform) as drawn.
    static ScreenBox Of(const engine::GameObject* element) {
        ScreenBox box;
        for (engine::Vec2 corner :
             element->GetComponent<engine::RectTransform>()->GetScreenCorners())
            box.Add(corner);
        return box;
    }
    /// Grows the box to hold p.
    void Add(engine::Vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    /// The two boxes share some area (touching edges and a box shrunk to nothing do not count).
    bool Overlaps(const ScreenBox& o) const {
        if (right <= left || bottom <= top || o.right <= o.left || o.bottom <= o.top) return false;
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

}  // namespace testing_support
