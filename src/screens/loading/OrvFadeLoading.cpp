/*
 * Plays the fade-out and destroys the overlay when the player reports that clip's end, or at once
 * if it cannot be played.
 */
#include "screens/loading/OrvFadeLoading.h"

#include "engine/core/Engine.h"
#include "engine/render/ClipPlayer.h"

void OrvFadeLoading::Awake() {
    engine::ClipPlayer* player = anim.get();
    if (!player) return;
    // Held weakly, so a clip that ends after this component is gone does nothing.
    engine::Weak<OrvFadeLoading> self = this;
    player->onClipEnd = [self](const std::string& clip) {
        if (OrvFadeLoading* live = self.get(); live && clip == kFadeOut) live->OnFadeOutComplete();
    };
}

void OrvFadeLoading::FadeOut() {
    engine::ClipPlayer* player = anim.get();
    if (!player || !player->Play(kFadeOut)) {
        OnFadeOutComplete();
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
}

void OrvFadeLoading::OnFadeOutComplete() {
    engine().Destroy(gameObject());
}
