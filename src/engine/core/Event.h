// Class-wide callback lists. Handlers are added and removed by identity (an object and its
// operation, or a free function); raising with no subscriber does nothing; adding or removing
// while the list is being raised is safe: a handler added during a raise waits for the next
// one, a handler removed during a raise is not called again. A handler whose engine object
// has been destroyed is skipped, so a forgotten removal cannot reach freed memory.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    /// Adds owner's operation; the same pair may be added twice and is then called twice.
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Entry e{owner, KeyOf(method), [owner, method](Args... a) { (owner->*method)(a...); }, {}};
        if constexpr (std::is_base_of_v<Object, T>) {
            e.life = owner->LifeToken();
            e.tracked = true;
        }
        entries_.push_back(std::move(e));
    }
    /// Removes the most recently added copy of owner's operation; nothing when absent.
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveKey(owner, KeyOf(method));
    }
    /// Adds a free function.
    void Add(void (*fn)(Args...)) {
        entries_.push_back(Entry{nullptr, KeyOf(fn), fn, {}});
    }
    /// Removes the most recently added copy of a free function.
    void Remove(void (*fn)(Args...)) { RemoveKey(nullptr, KeyOf(fn)); }

    /// Calls every handler present when the raise began, in the order they were added.
    void Invoke(Args... args) {
        ++raising_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (e.removed || (e.tracked && e.life.expired())) continue;
            auto fn = e.fn;  // the entry may move if a handler adds to the list
            fn(args...);
        }
        if (--raising_ == 0) Compact();
    }
    /// Number of live handlers.
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }
    /// Removes every handler.
    void Clear() {
        for (Entry& e : entries_) e.removed = true;
        if (raising_ == 0) entries_.clear();
    }

private:
    struct Entry {
        const void* owner;
        std::string key;
        std::function<void(Args...)> fn;
        std::weak_ptr<void> life;
        bool removed = false;
        bool tracked = false;

        Entry(const void* o, std::string k, std::function<void(Args...)> f, std::weak_ptr<void> l)
            : owner(o), key(std::move(k)), fn(std::move(f)), life(std::move(l)) {}
    };

    template <class F>
    static std::string KeyOf(F f) {
        std::string key(sizeof(F), '\0');
        std::memcpy(key.data(), &f, sizeof(F));
        return key;
    }

    void RemoveKey(const void* owner, const std::string& key) {
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (!e.removed && e.owner == owner && e.key == key) {
                e.removed = true;
                break;
            }
        }
        if (raising_ == 0) Compact();
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
};

}  // namespace engine
