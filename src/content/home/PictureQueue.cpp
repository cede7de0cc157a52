#include "content/home/PictureQueue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace content {

void PictureQueue::Add(Priority priority, std::function<void()> job) {
    jobs_.push_back({priority, std::move(job)});
    sorted_ = false;
}

void PictureQueue::Update() {
    // The scene's first frame shows at once; painting starts with the second.
    if (!started_) {
        started_ = true;
        return;
    }
    if (next_ >= jobs_.size()) return;
    if (!sorted_) {
        std::stable_sort(jobs_.begin() + static_cast<std::ptrdiff_t>(next_), jobs_.end(),
                         [](const Job& a, const Job& b) { return a.priority < b.priority; });
        sorted_ = true;
    }
    // The job may add more; take it out of the list before running it.
    std::function<void()> paint = std::move(jobs_[next_++].paint);
    if (paint) paint();
    if (next_ == jobs_.size()) {
        jobs_.clear();
        next_ = 0;
    }
}

void ShowWhenPainted::LateUpdate() {
    engine::Image* shown = image.get();
    if (!shown) return;
    const float alpha = shown->sprite.valid() ? 1.0f : 0.0f;
    if (shown->color.a != alpha) shown->color.a = alpha;
}

engine::Image* HideUntilPainted(engine::Image* image) {
    image->color.a = image->sprite.valid() ? 1.0f : 0.0f;
    image->gameObject()->AddComponent<ShowWhenPainted>()->image = image;
    return image;
}

}  // namespace content
