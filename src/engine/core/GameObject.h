// A scene object: name, tag, active flag, parent and children, transform and components.
// Objects are created and destroyed through the Engine; destruction is deferred to the end
// of the frame, after which weak handles to the object read as missing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    /// The object's name; screens and pedals are found by it.
    std::string name;
    /// The object's tag ("Untagged" by default); "Player" and "Ground" matter to the race.
    std::string tag = "Untagged";
    /// Drawing layer index; free for modules to interpret.
    int layer = 0;

    /// The engine this object lives in.
    Engine& engine() const { return *engine_; }
    /// The object's transform.
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active and every parent active.
    bool activeInHierarchy() const;
    /// Activates or deactivates the object; components get OnEnable / OnDisable.
    void SetActive(bool active);
    /// True once Destroy has been asked for (the object still exists until the frame ends).
    bool isPendingDestroy() const { return pendingDestroy_; }

    /// The parent, or null for a root object.
    GameObject* parent() const { return parent_; }
    /// Direct children in order.
    const std::vector<GameObject*>& children() const { return children_; }
    /// Child number index.
    GameObject* GetChild(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    /// Number of direct children.
    size_t childCount() const { return children_.size(); }
    /// Reparents the object; worldPositionStays keeps its world position and rotation.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    /// A descendant by path of names ("Panel/Button"), or null.
    GameObject* Find(const std::string& path) const;
    /// The root of this object's hierarchy.
    GameObject* root();
    /// The path of names from the root ("Canvas/Paused/BtnResume").
    std::string Path() const;

    /// Adds a component; its lifecycle starts as the object's state allows.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// The first component of type T (pending-destroy components included), or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first T on this object or a descendant (active descendants unless includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// The first T on this object or a parent, or null.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// All components of the object in order.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_) child->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void DetachFromParent();

    Engine* engine_;
    size_t slot_ = 0;  // index in the engine's list of objects
    Transform transform_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool keepOnLoad_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
