/*
 * Maintains the object tree and the effective activity that follows from it. An object counts as
 * active only if its own flag and those of its ancestors are set, so SetActive and SetParent
 * measure that state before and after their change and notify the engine only when it flipped.
 * Parent and child links are plain pointers changed in pairs, while components are owned by the
 * object.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), engine_(&engine), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so the flag is stored but no callback fires.
    if (was == now) return;
    if (now) {
        engine_->OnActivated(this);
    } else {
        engine_->OnDeactivated(this);
    }
}

void GameObject::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // a cycle would lose the subtree
    // Read while the old parent is still linked, because the values are written back under the new
    // one.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const Vec2 worldScale = transform_.lossyScale();
    const bool was = activeInHierarchy();
    DetachFromParent();
    engine_->NoteStructureChange();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const Vec2 parentScale = newParent ? newParent->transform_.lossyScale() : Vec2{1, 1};
        // World scale 2 under a parent of scale 4 gives local 0.5; an axis with parent scale 0
        // keeps its local value, avoiding a division by zero.
        if (parentScale.x != 0) transform_.localScale.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) transform_.localScale.y = worldScale.y / parentScale.y;
    }
    const bool now = activeInHierarchy();
    // Notified last, so handlers see the finished hierarchy.
    if (was && !now) engine_->OnDeactivated(this);
    if (!was && now) engine_->OnActivated(this);
}

GameObject* GameObject::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name != head) continue;
        if (slash == std::string::npos) return child;
        // Siblings may share a name, so a failed branch moves on to the next match.
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name + "/" + path;
    return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    engine_->OnComponentAttached(raw);
}

}  // namespace engine
