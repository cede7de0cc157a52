// <charconv> for the browser build: Debian's emscripten ships a C++ library with the integer
// conversions only. The floating ones stand in here: to_chars writes the shortest text that reads
// back as the same value (as the standard's does; the form of the exponent may differ), and
// from_chars reads with the C library in the "C" locale's form. Web.cmake puts this file on the
// include path as <charconv>.
#pragma once

#include <cerrno>
#include_next <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

inline to_chars_result hd_float_to_chars(char* first, char* last, double value, int most,
                                         bool isFloat) {
    char text[40];
    for (int digits = 1; digits <= most; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        const bool same = isFloat ? std::strtof(text, nullptr) == static_cast<float>(value)
                                  : std::strtod(text, nullptr) == value;
        if (same || digits == most) break;
    }
    const size_t length = std::strlen(text);
    if (static_cast<size_t>(last - first) < length) return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc()};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return hd_float_to_chars(first, last, value, 9, true);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return hd_float_to_chars(first, last, value, 17, false);
}

template <class T>
from_chars_result hd_float_from_chars(const char* first, const char* last, T& value) {
    // The standard's form: no leading space or plus sign, no hexadecimal prefix.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t')
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    // Read straight into the type asked for: a float through a double could round twice.
    const T read = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                              : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return hd_float_from_chars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return hd_float_from_chars(first, last, value);
}

}  // namespace std
