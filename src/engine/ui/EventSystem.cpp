/*
 * Turns pointer events into calls on controls, keeping one record per pointer id from its press to
 * its release. Down raycasts, picks a press and a drag target among the hit object and its
 * parents, and stores both; Move and Up then use that record instead of searching for new targets.
 * Handlers may switch the system off in the middle of an event, which empties the records through
 * OnDisable, so the code updates its state before calling out and checks it again afterwards.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

enum class Handles { Press, Drag };

PointerTarget* TargetOf(Component* c) {
    return c ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

// The first enabled control from object up its parents that handles that kind of event.
Component* FindHandler(GameObject* object, Handles kind) {
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components()) {
            auto* t = dynamic_cast<PointerTarget*>(c.get());
            // A disabled control doesn't end the search; the next component or a parent may still
            // take the event.
            if (!t || !c->isActiveAndEnabled()) continue;
            if (kind == Handles::Press ? t->HandlesPress() : t->HandlesDrag()) return c.get();
        }
    return nullptr;
}

PointerEventData Data(const PointerEvent& e, Vec2 pressPosition, Vec2 last) {
    return {e.id, e.position, pressPosition, e.position - last};
}

}  // namespace

EventSystem* EventSystem::current() {
    return Engine::HasCurrent() ? Of(Engine::Current()) : nullptr;
}

EventSystem* EventSystem::Of(Engine& engine) {
    if (UiModule* ui = UiModule::Of(engine)) return ui->eventSystem();
    return engine.FindObjectOfType<EventSystem>();
}

void EventSystem::Awake() {
    if (UiModule* ui = UiModule::Of(engine())) ui->AddEventSystem(this);
}

void EventSystem::OnDestroy() {
    if (UiModule* ui = UiModule::Of(engine())) ui->RemoveEventSystem(this);
}

void EventSystem::OnDisable() {
    ReleaseAll();
}

void EventSystem::ReleaseAll() {
    std::map<int, Pointer> held;
    // The records are moved out first, so handlers called below already see no pointer held and a
    // nested call finds nothing to release twice.
    held.swap(pointers_);
    for (auto& [id, p] : held) {
        const PointerEventData data{id, p.last, p.pressPosition, {}};
        if (PointerTarget* t = TargetOf(p.press.get())) t->OnPointerUp(data);
        if (p.dragging)
            if (PointerTarget* t = TargetOf(p.drag.get())) t->OnEndDrag(data);
    }
}

void EventSystem::SetFocus(Component* control) {
    Component* old = focus_.get();
    if (old == control) return;
    // Stored before OnDeselect, so a handler that asks for the focus sees the new holder.
    focus_ = control;
    if (PointerTarget* t = TargetOf(old)) t->OnDeselect();
}

Graphic* EventSystem::RaycastTop(Vec2 screen, const std::vector<Canvas*>& canvases) {
    std::vector<Graphic*> hits;
    for (Canvas* c : canvases) c->Raycast(screen, hits);
    // Canvases are visited in drawing order and append their hits in that order, so the last hit
    // is the one on top.
    return hits.empty() ? nullptr : hits.back();
}

Component* EventSystem::PressTargetAt(Vec2 screen, const std::vector<Canvas*>& canvases) {
    Graphic* top = RaycastTop(screen, canvases);
    return top ? FindHandler(top->gameObject(), Handles::Press) : nullptr;
}

void EventSystem::Process(const std::vector<PointerEvent>& events,
                          const std::vector<Canvas*>& canvases) {
    for (const PointerEvent& e : events) {
        if (!isActiveAndEnabled()) return;  // a control's handler may close the gate
        switch (e.type) {
            case PointerEvent::Type::Down:
                Down(e, canvases);
                break;
            case PointerEvent::Type::Move:
                Move(e);
                break;
            case PointerEvent::Type::Up:
                Up(e, canvases);
                break;
        }
    }
}

void EventSystem::Down(const PointerEvent& e, const std::vector<Canvas*>& canvases) {
    // The empty canvas list makes the click test in Up find no target, so the abandoned press is
    // released without a click.
    if (pointers_.contains(e.id)) {
        // A second press without a release between (a lost window event): end the first one.
        Up({PointerEvent::Type::Up, pointers_[e.id].last, e.id}, {});
        if (!isActiveAndEnabled()) return;
    }
    Graphic* top = RaycastTop(e.position, canvases);
    Component* press = top ? FindHandler(top->gameObject(), Handles::Press) : nullptr;
    Component* drag = top ? FindHandler(top->gameObject(), Handles::Drag) : nullptr;
    // Pressing anything but the focused control, including empty space, drops the focus before the
    // new press is delivered.
    if (focus_ && focus_.get() != press) SetFocus(nullptr);
    Pointer p;
    p.press = press;
    p.drag = drag;
    p.pressPosition = e.position;
    p.last = e.position;
    // Recorded even when nothing was hit, and before OnPointerDown, so a handler that disables the
    // system gets this press released too.
    pointers_[e.id] = p;
    if (PointerTarget* t = TargetOf(press)) t->OnPointerDown(Data(e, e.position, e.position));
}

void EventSystem::Move(const PointerEvent& e) {
    auto it = pointers_.find(e.id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    // Built before last is overwritten, since the delta is the movement since the previous event.
    const PointerEventData data = Data(e, p.pressPosition, p.last);
    p.last = e.position;
    Component* drag = p.drag.get();
    PointerTarget* dragTarget = TargetOf(drag);
    if (!dragTarget) return;
    if (!p.dragging) {
        // Measured from the press, not the previous event: with a threshold of 10, a press at
        // (100, 100) starts dragging at (106, 108). Targets that don't use the threshold start on
        // their first move event.
        const bool far = (e.position - p.pressPosition).Length() >= pixelDragThreshold;
        if (!far && dragTarget->UsesDragThreshold()) return;
        p.dragging = true;
        Component* press = p.press.get();
        if (press && press != drag) {
            // The drag takes the pointer over: the pressed control lets go without a click.
            p.press = nullptr;
            p.eligibleForClick = false;
            if (PointerTarget* t = TargetOf(press)) t->OnPointerUp(data);
            // The release handler may have disabled the system or ended this pointer; p would then
            // refer to an erased record and the drag must not begin.
            if (!isActiveAndEnabled() || !pointers_.contains(e.id)) return;
        }
        dragTarget->OnBeginDrag(data);
        if (!isActiveAndEnabled() || !pointers_.contains(e.id)) return;
    }
    dragTarget->OnDrag(data);
}

void EventSystem::Up(const PointerEvent& e, const std::vector<Canvas*>& canvases) {
    auto it = pointers_.find(e.id);
    if (it == pointers_.end()) return;
    const Pointer p = it->second;
    // The copy above keeps the targets usable after the erase, which comes before the handlers so
    // that ReleaseAll can't release this pointer again.
    pointers_.erase(it);
    const PointerEventData data = Data(e, p.pressPosition, p.last);
    if (PointerTarget* t = TargetOf(p.press.get())) {
        t->OnPointerUp(data);
        // A click needs the release to resolve to the pressed control again. A control that is
        // both press and drag target stays eligible, so dragging it and releasing over it still
        // clicks.
        if (p.eligibleForClick && PressTargetAt(e.position, canvases) == p.press.get())
            t->OnPointerClick(data);
    }
    if (p.dragging)
        if (PointerTarget* t = TargetOf(p.drag.get())) t->OnEndDrag(data);
}

}  // namespace engine
