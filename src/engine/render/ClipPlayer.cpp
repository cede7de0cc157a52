/*
 * Keeps clips by name and hands the chosen one to a single ClipPlayback, so starting a clip
 * replaces whatever was playing. Animate advances it and reports a natural end; Stop and OnDisable
 * end it without a callback.
 */
#include "engine/render/ClipPlayer.h"

#include "engine/core/Engine.h"
#include "platform/log.h"

namespace engine {

void ClipPlayer::AddClip(AnimationClip clip) {
    // The name is copied out first because the clip itself is moved into the map in the next
    // statement.
    std::string key = clip.name;
    clips_.insert_or_assign(std::move(key), std::move(clip));
}

bool ClipPlayer::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        platform::Log::Debug("ClipPlayer: no clip \"" + name + "\" on " + gameObject()->name);
        // A failed lookup leaves the clip that is already playing untouched.
        return false;
    }
    playback_.Start(&it->second, *gameObject());
    return true;
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    return playback_.playing() && playback_.clip() && playback_.clip()->name == name;
}

std::string ClipPlayer::currentClip() const {
    return playback_.clip() ? playback_.clip()->name : std::string();
}

void ClipPlayer::Animate(const TimeState& time) {
    const float dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    if (!playback_.Advance(dt, *gameObject())) return;
    // Copied before the callback, which may call Play and so change the clip that playback points
    // to.
    const std::string ended = playback_.clip()->name;
    if (onClipEnd) onClipEnd(ended);
}

void ClipPlayer::OnEnable() {
    renderer_ = Renderer::Of(engine());
    if (renderer_) renderer_->Register(static_cast<Animatable*>(this));
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void ClipPlayer::OnDisable() {
    if (renderer_) renderer_->Unregister(static_cast<Animatable*>(this));
    renderer_ = nullptr;
    playback_.Stop();
}

// Without a renderer (a bare engine in a test) the player steps itself after Update.
void ClipPlayer::LateUpdate() {
    if (!renderer_) Animate(engine().time());
}

}  // namespace engine
