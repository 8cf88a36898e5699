#pragma once
// The one place that includes the coroutine header: the web toolchain's older library keeps it
// under std::experimental.
#if __has_include(<coroutine>) && !defined(GW_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace gw::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace gw::coro
#else
#include <experimental/coroutine>
namespace gw::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace gw::coro
#endif
