/*
 * Switches a star's picture and tint together, so both public calls end in Apply and differ just
 * in the tint.
 */
#include "engagement/OrvStarRate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void OrvStarRate::Start() {
    TakeImage();
}

engine::Image* OrvStarRate::TakeImage() {
    // Fetched on demand because a star may be lit before its Start has run; without an image,
    // Apply changes nothing.
    if (!image) image = GetComponent<engine::Image>();
    return image.get();
}

void OrvStarRate::Apply(const engine::UiSprite& picture, engine::Color tint) {
    engine::Image* picture_ = TakeImage();
    if (!picture_) return;
    picture_->sprite = picture;
    picture_->color = tint;
}

void OrvStarRate::ApplyEnable(const engine::UiSprite& picture) {
    Apply(picture, LIT);
}

void OrvStarRate::ApplyDisable(const engine::UiSprite& picture) {
    Apply(picture, UNLIT);
}
