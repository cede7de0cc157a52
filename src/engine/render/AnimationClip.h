// A named clip of keyframes that animates an object and its children: local scale, local
// position, opacity (every IAlphaTarget on the animated object) and the active flag. Tracks
// name their object by a path of child names from the animated root ("" is the root itself).
// Values are interpolated linearly between keys; the active flag switches at its keys.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// What a track animates.
enum class ClipProperty { LocalScale, LocalPosition, Alpha, Active };

/// One key: a time in seconds from the clip's start and a value (alpha and active use x).
struct ClipKey {
    float time = 0;
    Vec3 value;
};

/// The keys of one property of one object.
struct ClipTrack {
    std::string path;  ///< child path from the animated root, "" for the root
    ClipProperty property = ClipProperty::LocalScale;
    std::vector<ClipKey> keys;  ///< sorted by time
};

class AnimationClip {
  public:
    explicit AnimationClip(std::string name = "");

    /// The clip's name ("lblFlipCounter_In").
    std::string name;
    /// True: the clip starts over at its end and never finishes.
    bool loop = false;
    /// The tracks.
    std::vector<ClipTrack> tracks;

    /// Adds a local-scale key at time seconds.
    AnimationClip& Scale(float time, Vec3 scale, const std::string& path = "");
    /// Adds a local-position key at time seconds.
    AnimationClip& Position(float time, Vec3 position, const std::string& path = "");
    /// Adds an opacity key (0..1) at time seconds.
    AnimationClip& Alpha(float time, float alpha, const std::string& path = "");
    /// Adds an active-flag key at time seconds.
    AnimationClip& Active(float time, bool active, const std::string& path = "");

    /// Seconds from the start to the last key.
    float length() const;
    /// Sets every track's value at time seconds on root and its children.
    void Sample(GameObject& root, float time) const;

  private:
    AnimationClip& AddKey(ClipProperty property, const std::string& path, float time, Vec3 value);
    static Vec3 Evaluate(const ClipTrack& track, float time);
    static void Apply(GameObject& target, ClipProperty property, Vec3 value);
};

}  // namespace engine
