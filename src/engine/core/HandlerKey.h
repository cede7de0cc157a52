// The identity a handler is added and removed by: the bytes of its operation pointer (a
// member function or a free function), so the same operation gives the same key.
#pragma once

#include <cstring>
#include <string>

namespace engine {

/// The key of an operation pointer f.
template <class F>
std::string HandlerKey(F f) {
    std::string key(sizeof(F), '\0');
    std::memcpy(key.data(), &f, sizeof(F));
    return key;
}

}  // namespace engine
