/*
 * Forwards each option to its tween, looked up by id on every call, so a handle to a finished
 * tween has no effect. Options are written into the entry and read by its next step. owner_ is a
 * plain pointer, so the module must outlive its handles.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* e = owner_ ? owner_->Find(id_) : nullptr) {
        e->ease = ease;
        // Step prefers a custom curve over the named one, so an earlier curve must be dropped.
        e->curve = nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(std::function<float(float)> curve) {
    if (auto* e = owner_ ? owner_->Find(id_) : nullptr) e->curve = std::move(curve);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* e = owner_ ? owner_->Find(id_) : nullptr) e->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto* e = owner_ ? owner_->Find(id_) : nullptr) e->realTime = ignore;
    return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
    if (auto* e = owner_ ? owner_->Find(id_) : nullptr) e->onComplete = std::move(onComplete);
    return *this;
}

void TweenHandle::Cancel() {
    if (auto* e = owner_ ? owner_->Find(id_) : nullptr) {
        e->done = true;
        owner_->Compact();
    }
}

bool TweenHandle::IsAlive() const {
    return owner_ && owner_->Find(id_) != nullptr;
}

}  // namespace engine
