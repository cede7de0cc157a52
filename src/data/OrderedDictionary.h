// A map from text keys to values that keeps its entries in the order they were first added,
// as the record's maps are built (car by car, stage by stage, in number order) and written.
// Setting a key that exists replaces its value in place. Two dictionaries are equal when they
// hold the same keys with the same values, whatever their order: no reader relies on it.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class V>
class OrderedDictionary {
  public:
    using Entry = std::pair<std::string, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedDictionary() = default;
    /// Entries in the given order; a repeated key replaces the earlier value.
    OrderedDictionary(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) (*this)[e.first] = e.second;
    }

    /// The value under key, added at the end (value-initialised) when absent.
    V& operator[](const std::string& key) {
        if (auto it = find(key); it != end()) return it->second;
        return entries_.emplace_back(key, V{}).second;
    }
    /// The value under key; throws std::out_of_range when absent.
    const V& at(const std::string& key) const {
        if (auto it = find(key); it != end()) return it->second;
        throw std::out_of_range("OrderedDictionary: no key " + key);
    }
    iterator find(const std::string& key) {
        return std::find_if(begin(), end(), [&](const Entry& e) { return e.first == key; });
    }
    const_iterator find(const std::string& key) const {
        return std::find_if(begin(), end(), [&](const Entry& e) { return e.first == key; });
    }
    bool contains(const std::string& key) const { return find(key) != end(); }
    /// Removes the entry at it; returns the entry after it.
    iterator erase(iterator it) { return entries_.erase(it); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    friend bool operator==(const OrderedDictionary& a, const OrderedDictionary& b) {
        if (a.size() != b.size()) return false;
        return std::all_of(a.begin(), a.end(), [&b](const Entry& e) {
            auto it = b.find(e.first);
            return it != b.end() && it->second == e.second;
        });
    }

  private:
    std::vector<Entry> entries_;
};
