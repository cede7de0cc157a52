// The callback list of a user-interface control (a button's click, a slider's value, a scroll
// view's movement). Listeners are any callables; each gets an id for removal, and a listener
// tied to an engine object is skipped once that object is destroyed. Adding or removing while
// the list is being raised is safe: new listeners wait for the next raise.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for RemoveListener.
    int AddListener(Listener fn) { return Push(std::move(fn), {}, false); }
    /// Adds a listener that is skipped once owner has been destroyed.
    int AddListener(const Object* owner, Listener fn) {
        return Push(std::move(fn), owner ? owner->LifeToken() : std::weak_ptr<void>{},
                    owner != nullptr);
    }
    /// Removes the listener with this id; nothing for an unknown id.
    void RemoveListener(int id) {
        for (Entry& e : entries_)
            if (e.id == id) e.removed = true;
        Compact();
    }
    /// Removes every listener.
    void RemoveAllListeners() {
        for (Entry& e : entries_) e.removed = true;
        Compact();
    }
    /// Calls the listeners present when the raise began, in the order they were added.
    void Invoke(Args... args) {
        ++raising_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].removed || (entries_[i].tracked && entries_[i].life.expired()))
                continue;
            Listener fn = entries_[i].fn;  // the list may grow while fn runs
            fn(args...);
        }
        --raising_;
        Compact();
    }
    /// Number of listeners not removed.
    size_t listenerCount() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

  private:
    struct Entry {
        int id;
        Listener fn;
        std::weak_ptr<void> life;
        bool tracked;
        bool removed = false;
    };

    int Push(Listener fn, std::weak_ptr<void> life, bool tracked) {
        entries_.push_back(Entry{++lastId_, std::move(fn), std::move(life), tracked});
        return lastId_;
    }
    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
