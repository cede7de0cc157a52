#include "engine/render/ClipPlayback.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Frame times add up in floats: a clip of 0.2 s ends on the tenth frame of 0.02 s.
constexpr float kEndSlack = 1e-4f;
}  // namespace

void ClipPlayback::Start(const AnimationClip* clip, GameObject& root) {
    clip_ = clip;
    time_ = 0;
    playing_ = clip != nullptr;
    if (clip_) clip_->Sample(root, 0);
}

bool ClipPlayback::Advance(float seconds, GameObject& root) {
    if (!playing_ || !clip_) return false;
    time_ += seconds;
    const float length = clip_->length();
    if (clip_->loop) {
        if (length > 0) time_ = std::fmod(time_, length);
        clip_->Sample(root, time_);
        return false;
    }
    if (time_ < length - kEndSlack) {
        clip_->Sample(root, time_);
        return false;
    }
    // Ended: the last pose, then the caller reports the end.
    time_ = length;
    playing_ = false;
    clip_->Sample(root, length);
    return true;
}

}  // namespace engine
