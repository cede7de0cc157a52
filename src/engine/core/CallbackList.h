// The handler list behind the engine's callback lists, the class-wide events (Event) and the
// listener lists of user-interface controls (UiEvent). Raising calls every handler present
// when the raise began, in the order they were added; a handler added during a raise waits for
// the next one; a handler removed during a raise is not called again; a handler tied to an
// engine object is skipped once that object has been destroyed, so a forgotten removal cannot
// reach freed memory. Removed entries are dropped once no raise is running.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Who a handler is, for removal: an owner and an operation key, or a listener id.
struct HandlerIdentity {
    const void* owner = nullptr;
    std::string key;
    int id = 0;

    bool operator==(const HandlerIdentity&) const = default;
};

template <class... Args>
class CallbackList {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; tiedTo, when not null, is the engine object whose destruction ends it.
    void Add(HandlerIdentity who, Handler fn, const Object* tiedTo) {
        Entry e{std::move(who), std::move(fn), {}, tiedTo != nullptr};
        if (tiedTo) e.life = tiedTo->LifeToken();
        entries_.push_back(std::move(e));
    }
    /// Removes the most recently added handler with that identity; nothing when absent.
    void RemoveLast(const HandlerIdentity& who) {
        for (size_t i = entries_.size(); i-- > 0;) {
            if (!entries_[i].removed && entries_[i].who == who) {
                entries_[i].removed = true;
                break;
            }
        }
        Compact();
    }
    /// Removes every handler.
    void Clear() {
        for (Entry& e : entries_) e.removed = true;
        Compact();
    }
    /// Calls the handlers present when the raise began, in the order they were added.
    void Invoke(Args... args) {
        ++raising_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = entries_[i];
            if (e.removed || (e.tracked && e.life.expired())) continue;
            Handler fn = e.fn;  // the list may grow, and move, while fn runs
            fn(args...);
        }
        --raising_;
        Compact();
    }
    /// Number of handlers not removed.
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

  private:
    struct Entry {
        HandlerIdentity who;
        Handler fn;
        std::weak_ptr<void> life;
        bool tracked = false;
        bool removed = false;
    };

    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
};

}  // namespace engine
