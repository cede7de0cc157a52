// Paints the garage's pictures over the first frames instead of all before the first one: the
// scene shows at once and its pictures follow one a frame from the second frame on, the
// selected car's first, then the cars in view, the other cars and the stages. A picture's image
// stays clear until its picture is there (ShowWhenPainted).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace content {

class PictureQueue : public engine::Component {
  public:
    /// Painting order: lower first, and in the order added within one priority.
    enum Priority { kSelected = 0, kInView = 1, kCars = 2, kStages = 3, kLater = 4 };

    /// Adds a job that paints one picture and puts it where it goes.
    void Add(Priority priority, std::function<void()> job);
    /// Jobs not yet run.
    size_t pending() const { return jobs_.size() - next_; }

    void Update() override;

  private:
    struct Job {
        Priority priority;
        std::function<void()> paint;
    };
    std::vector<Job> jobs_;
    size_t next_ = 0;
    bool sorted_ = false;
    bool started_ = false;
};

/// Keeps its image clear while it has no picture, so an unpainted picture is not a white box.
class ShowWhenPainted : public engine::Component {
  public:
    /// The image watched (on the same object).
    engine::Weak<engine::Image> image;

    void LateUpdate() override;
};

/// Adds ShowWhenPainted to image's object and returns image.
engine::Image* HideUntilPainted(engine::Image* image);

}  // namespace content
