// Class-wide callback lists. Handlers are added and removed by identity (an object and its
// operation, or a free function); raising with no subscriber does nothing; adding or removing
// while the list is being raised is safe (see CallbackList). A handler whose engine object has
// been destroyed is skipped, so a forgotten removal cannot reach freed memory.
#pragma once

#include <type_traits>

#include "engine/core/CallbackList.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
  public:
    /// Adds owner's operation; the same pair may be added twice and is then called twice.
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        const Object* tiedTo = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) tiedTo = owner;
        list_.Add(
            {owner, HandlerKey(method)}, [owner, method](Args... a) { (owner->*method)(a...); },
            tiedTo);
    }
    /// Removes the most recently added copy of owner's operation; nothing when absent.
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        list_.RemoveLast({owner, HandlerKey(method)});
    }
    /// Adds a free function.
    void Add(void (*fn)(Args...)) { list_.Add({nullptr, HandlerKey(fn)}, fn, nullptr); }
    /// Removes the most recently added copy of a free function.
    void Remove(void (*fn)(Args...)) { list_.RemoveLast({nullptr, HandlerKey(fn)}); }

    /// Calls every handler present when the raise began, in the order they were added.
    void Invoke(Args... args) { list_.Invoke(args...); }
    /// Number of live handlers.
    size_t Count() const { return list_.Count(); }
    /// Removes every handler.
    void Clear() { list_.Clear(); }

  private:
    CallbackList<Args...> list_;
};

}  // namespace engine
