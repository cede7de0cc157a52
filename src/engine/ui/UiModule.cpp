/*
 * Canvases, event systems and focus scopes register themselves here as raw pointers, and the
 * queries and the per-frame poll work from those lists. CanvasesInOrder supplies the drawing order
 * that touch handling, raycasts and the element search share. A poll sends pointer events to the
 * event system first and only then lets the navigator step.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool NameMatches(const GameObject* object, const std::string& name) {
    if (object->name == name) return true;
    if (name.find('/') == std::string::npos) return false;
    const std::string path = object->Path();
    if (path == name) return true;
    // The strict size test comes first so that the index of the character before the suffix cannot
    // wrap below zero. That character must be a slash: "Panel/Ok" matches "Menu/Panel/Ok" but not
    // "Menu/SubPanel/Ok".
    return path.size() > name.size() &&
           path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

}  // namespace

UiModule::UiModule() : navigator_(std::make_unique<FocusNavigator>(*this)) {}
UiModule::~UiModule() = default;

UiModule* UiModule::Of(Engine& engine) {
    return engine.GetModule<UiModule>();
}

void UiModule::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UiModule::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UiModule::AddEventSystem(EventSystem* system) {
    if (std::find(eventSystems_.begin(), eventSystems_.end(), system) == eventSystems_.end())
        eventSystems_.push_back(system);
}

void UiModule::RemoveEventSystem(EventSystem* system) {
    std::erase(eventSystems_, system);
}

void UiModule::AddScope(FocusScope* scope) {
    // Erasing first moves a scope that is already listed to the end, so it becomes the newest
    // without appearing twice.
    std::erase(scopes_, scope);
    scopes_.push_back(scope);
}

void UiModule::RemoveScope(FocusScope* scope) {
    std::erase(scopes_, scope);
}

std::vector<Canvas*> UiModule::CanvasesInOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->drawsSeparately()) out.push_back(c);
    // The sort must be stable: canvases with equal order keep the sequence in which they
    // registered.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->order() < b->order(); });
    return out;
}

EventSystem* UiModule::eventSystem() const {
    for (EventSystem* es : eventSystems_)
        if (!es->gameObject()->isPendingDestroy() && es->gameObject()->activeInHierarchy())
            return es;
    return nullptr;
}

Graphic* UiModule::RaycastTop(Vec2 screen) const {
    return EventSystem::RaycastTop(screen, CanvasesInOrder());
}

GameObject* UiModule::FindElement(const std::string& name) const {
    GameObject* found = nullptr;
    for (Canvas* c : CanvasesInOrder())
        c->Walk([&](const UiNode& node) {
            // The walk does not stop at a match. Later canvases draw above earlier ones, so the
            // last match overwrites the others and wins.
            if (node.object->GetComponent<RectTransform>() && NameMatches(node.object, name))
                found = node.object;
        });
    return found;
}

FontLibrary& UiModule::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
    return *fonts_;
}

void UiModule::PollEvents(Engine& engine) {
    if (canvases_.empty()) return;
    Input* input = Input::Of(engine);
    if (!input) return;
    if (!input->pointerEvents().empty()) {
        EventSystem* es = eventSystem();
        // One is created only when pointer events arrive and no active object carries one. A
        // disabled event system is still found, so it prevents the creation and the events go
        // unprocessed.
        if (!es) es = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        if (es->isActiveAndEnabled()) es->Process(input->pointerEvents(), CanvasesInOrder());
    }
    if (!scopes_.empty() || navigator_->busy()) navigator_->Step(engine, *input);
}

}  // namespace engine
