/*
 * Stores keyframes in tracks, one for each pair of property and path, and plays them onto a
 * GameObject tree. The building methods all go through AddKey, which keeps a track's keys sorted
 * by time; length and Evaluate depend on that order. Sample finds each track's target below the
 * root, evaluates the track and hands the value to Apply. Values travel as Vec3 throughout, with
 * alpha and the active flag in x alone.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/IAlphaTarget.h"

namespace engine {

AnimationClip::AnimationClip(std::string clipName) : name(std::move(clipName)) {}

AnimationClip& AnimationClip::Scale(float time, Vec3 scale, const std::string& path) {
    return AddKey(ClipProperty::LocalScale, path, time, scale);
}

AnimationClip& AnimationClip::Position(float time, Vec3 position, const std::string& path) {
    return AddKey(ClipProperty::LocalPosition, path, time, position);
}

AnimationClip& AnimationClip::Alpha(float time, float alpha, const std::string& path) {
    return AddKey(ClipProperty::Alpha, path, time, Vec3(alpha, 0, 0));
}

AnimationClip& AnimationClip::Active(float time, bool active, const std::string& path) {
    return AddKey(ClipProperty::Active, path, time, Vec3(active ? 1.0f : 0.0f, 0, 0));
}

AnimationClip& AnimationClip::AddKey(ClipProperty property, const std::string& path, float time,
                                     Vec3 value) {
    auto track = std::find_if(tracks.begin(), tracks.end(), [&](const ClipTrack& t) {
        return t.property == property && t.path == path;
    });
    if (track == tracks.end()) {
        tracks.push_back({path, property, {}});
        // push_back may have moved the tracks, so the iterator is taken anew.
        track = tracks.end() - 1;
    }
    auto& keys = track->keys;
    // upper_bound puts a key after those with the same time, so two keys at one time make a jump:
    // values approach the first, then go on from the second.
    const auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const ClipKey& k) { return t < k.time; });
    keys.insert(at, ClipKey{time, value});
    return *this;
}

float AnimationClip::length() const {
    // Starting from 0 makes a clip without keys 0 long.
    float end = 0;
    for (const ClipTrack& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    return end;
}

// Needs at least one key, which Sample checks. Times outside the keys hold the first or last
// value. Keys of 2 at time 1 and 6 at time 3 give t = 0.25 at time 1.5, so the value is 3.
Vec3 AnimationClip::Evaluate(const ClipTrack& track, float time) {
    const auto& keys = track.keys;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    // On and off cannot be blended, so the earlier key holds until the next one is reached.
    if (track.property == ClipProperty::Active) return a.value;
    // Never divides by zero: b is the first key later than time, and a is not later than time.
    const float t = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * t;
}

void AnimationClip::Apply(GameObject& target, ClipProperty property, Vec3 value) {
    switch (property) {
        case ClipProperty::LocalScale:
            target.transform().localScale = value;
            break;
        case ClipProperty::LocalPosition:
            target.transform().localPosition = value;
            break;
        case ClipProperty::Alpha:
            for (const auto& c : target.components())
                if (auto* a = dynamic_cast<IAlphaTarget*>(c.get())) a->SetAlpha(value.x);
            break;
        case ClipProperty::Active:
            // SetActive is called only on a change, so sampling the same state repeatedly does not
            // trigger it again.
            if (target.activeSelf() != (value.x >= 0.5f)) target.SetActive(value.x >= 0.5f);
            break;
    }
}

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const ClipTrack& track : tracks) {
        if (track.keys.empty()) continue;
        GameObject* target = track.path.empty() ? &root : root.Find(track.path);
        // A path that finds no object is skipped, and the other tracks still play.
        if (target) Apply(*target, track.property, Evaluate(track, time));
    }
}

}  // namespace engine
