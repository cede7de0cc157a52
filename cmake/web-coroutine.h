// <coroutine> for the browser build: Debian's emscripten ships a C++ library whose coroutine
// support still lives in <experimental/coroutine>; its names are brought into std here, as the
// newer library has them. Web.cmake puts this file on the include path as <coroutine>.
#pragma once

#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::noop_coroutine_promise;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
