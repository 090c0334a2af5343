#pragma once
// The coroutine library in one name for both compilers: GCC and newer clang ship <coroutine>,
// Emscripten's clang 14 with libc++ only <experimental/coroutine>, whose names live in
// std::experimental. Engine code includes this header and spells them pc::coro::...
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
