// The callback list of a user-interface control (a button's click, a slider's value, a scroll
// view's movement). Listeners are any callables; each gets an id for removal, and a listener
// tied to an engine object is skipped once that object is destroyed. Adding or removing while
// the list is being raised is safe (see CallbackList): new listeners wait for the next raise.
#pragma once

#include <functional>

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for RemoveListener.
    int AddListener(Listener fn) { return AddListener(nullptr, std::move(fn)); }
    /// Adds a listener that is skipped once owner has been destroyed.
    int AddListener(const Object* owner, Listener fn) {
        list_.Add({nullptr, {}, ++lastId_}, std::move(fn), owner);
        return lastId_;
    }
    /// Removes the listener with this id; nothing for an unknown id.
    void RemoveListener(int id) { list_.RemoveLast({nullptr, {}, id}); }
    /// Removes every listener.
    void RemoveAllListeners() { list_.Clear(); }
    /// Calls the listeners present when the raise began, in the order they were added.
    void Invoke(Args... args) { list_.Invoke(args...); }
    /// Number of listeners not removed.
    size_t listenerCount() const { return list_.Count(); }

  private:
    CallbackList<Args...> list_;
    int lastId_ = 0;
};

}  // namespace engine
