// The tween module: moves, scales, turns and fades scene objects (user-interface elements
// above all) from their current value to a target over a duration, along an easing curve, with
// an optional start delay and a completion call. A tween runs on game time (frozen at time
// scale 0) unless told to ignore the time scale; it starts counting on the frame after the one
// it was made in, and its last step lands exactly on the target. Tweens step in frame step 5
// (Animate). A tween whose object is destroyed is dropped without its completion call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class RectTransform;

class Tween : public EngineModule {
  public:
    /// Tweens of engine's objects.
    explicit Tween(Engine& engine);
    ~Tween() override;

    /// The tween module of engine, or null.
    static Tween* Of(Engine& engine);

    /// Scales object's local scale to to over seconds.
    TweenHandle ScaleTo(GameObject* object, Vec3 to, float seconds);
    /// Moves object's local position to to over seconds.
    TweenHandle MoveLocalTo(GameObject* object, Vec3 to, float seconds);
    /// Moves object's local x to x over seconds.
    TweenHandle MoveLocalX(GameObject* object, float x, float seconds);
    /// Moves object's local y to y over seconds.
    TweenHandle MoveLocalY(GameObject* object, float y, float seconds);
    /// Moves a layout rectangle's anchored position to to (canvas units) over seconds.
    TweenHandle MoveAnchoredTo(RectTransform* rect, Vec2 to, float seconds);
    /// Turns object's local rotation to degrees over seconds.
    TweenHandle RotateLocalTo(GameObject* object, float degrees, float seconds);
    /// Fades object's CanvasGroup, or else its first alpha target (image, text, sprite), to alpha
    /// (0..1) over seconds.
    TweenHandle FadeTo(GameObject* object, float alpha, float seconds);
    /// Calls onValue with a value going from from to to over seconds; owner (may be null) ties
    /// the tween to an object for CancelAll, IsTweening and destruction.
    TweenHandle ValueTo(GameObject* owner, float from, float to, float seconds,
                        std::function<void(float)> onValue);

    /// Cancels every tween of object; no completion call is made.
    void CancelAll(GameObject* object);
    /// True while object has a tween waiting or running.
    bool IsTweening(const GameObject* object) const;
    /// Number of tweens waiting or running.
    size_t activeCount() const;

    void Animate(Engine& engine) override;

  private:
    friend class TweenHandle;
    enum class Property { Scale, Position, AnchoredPosition, Rotation, Alpha, Value };
    struct Entry {
        uint64_t id = 0;
        Property property = Property::Scale;
        Weak<GameObject> target;
        bool hasTarget = false;
        const GameObject* targetKey = nullptr;  // identity for CancelAll and IsTweening
        Weak<Component> component;              // the rectangle, group or graphic it drives
        Vec3 from;
        Vec3 to;
        bool axes[3] = {true, true, true};  // which position axes move
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        bool realTime = false;
        bool started = false;
        bool done = false;
        long createdFrame = 0;
        Ease ease = Ease::Linear;
        std::function<float(float)> curve;
        std::function<void()> onComplete;
        std::function<void(float)> onValue;
    };

    Entry& Add(Property property, GameObject* target, Vec3 to, float seconds);
    TweenHandle HandleOf(const Entry& e) { return {this, e.id}; }
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    void Step(Entry& e, float dt);
    void Capture(Entry& e);
    void Apply(Entry& e, float eased, bool end);
    void Compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
