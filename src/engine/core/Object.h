// The base of everything that lives in a scene, and weak handles to it. A handle reads as
// missing once its object has been destroyed, which is how the game tests for "missing or
// destroyed". Depends on nothing.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

/// Base of scene objects and components: carries the liveness token that handles watch.
class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// A token that expires when this object is destroyed.
    std::weak_ptr<void> LifeToken() const { return life_; }

  private:
    std::shared_ptr<void> life_;
};

/// A weak handle to an engine object: null after the object is destroyed.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(std::nullptr_t) {}             // NOLINT: null converts implicitly, as a pointer does
    Weak(T* object) { Reset(object); }  // NOLINT: a live pointer converts implicitly

    /// Points the handle at object (or at nothing).
    void Reset(T* object = nullptr) {
        ptr_ = object;
        if (object) {
            token_ = static_cast<const Object*>(object)->LifeToken();
        } else {
            token_.reset();
        }
    }
    /// The object, or null when it was never set or has been destroyed.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Weak& operator=(T* object) {
        Reset(object);
        return *this;
    }
    /// True when both name the same live object, or both are missing.
    bool operator==(const Weak& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
