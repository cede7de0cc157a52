// <bit> for the browser build: Debian's emscripten ships a C++ library without std::bit_cast;
// the compiler's builtin stands in for it. Web.cmake puts this file on the include path as <bit>.
#pragma once

#include_next <bit>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
