// A step of play that may wait: a coroutine that runs until it needs time or an answer and then
// returns to its caller, to be carried on where it stopped once the front end calls back.
#pragma once

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// The compiler of the web build has the coroutines of C++20 only under their older name.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tavrel::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace tavrel::co
#else
#include <experimental/coroutine>
namespace tavrel::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace tavrel::co
#endif

namespace tavrel {

// A step awaited by another (`co_await Step()`) runs at once, inside its caller, and hands its
// caller back its result when it has finished; the caller waits as long as the step waits. Made
// but never awaited or started, it never runs. A step that nobody awaits is started by
// TaskRunner (play/waits.h), which keeps it until it has finished.
template <typename T = void>
class [[nodiscard]] Task;

namespace task_detail {

// Carries a step on from a function of its own: inside a step, the web build's compiler would make
// the call a tail call, which its target does not have.
[[gnu::noinline]] inline void Resume(co::coroutine_handle<> step) { step.resume(); }

// Without handing control from one step straight to the next (the web build's target has no tail
// calls): a step that finishes while its caller waits for it carries the caller on from its end;
// one that finishes at once lets its caller go straight on.
struct PromiseBase {
  co::coroutine_handle<> continuation;  // the step that awaits this one; none for a started one
  bool callerWaits = false;             // the caller has suspended until this step finishes
  co::suspend_always initial_suspend() noexcept { return {}; }
  struct Final {
    bool await_ready() noexcept { return false; }
    template <typename Promise>
    void await_suspend(co::coroutine_handle<Promise> h) noexcept {
      PromiseBase& p = h.promise();
      // The caller may finish and let this frame go meanwhile: nothing of it is touched after.
      if (p.callerWaits) Resume(p.continuation);
    }
    void await_resume() noexcept {}
  };
  Final final_suspend() noexcept { return {}; }
  // A step of play throws nothing: an exception is a fault of the program.
  void unhandled_exception() noexcept { std::terminate(); }
};

template <typename T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace task_detail

template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = task_detail::Promise<T>;
  using Handle = co::coroutine_handle<promise_type>;

  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  // Awaited: the step runs now, and its caller goes on when it has finished.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(co::coroutine_handle<> caller) noexcept {
    handle_.promise().continuation = caller;
    task_detail::Resume(handle_);
    if (handle_.done()) return false;  // finished at once: the caller goes on
    handle_.promise().callerWaits = true;
    return true;
  }
  T await_resume() {
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

  // For the runner of started steps.
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

namespace task_detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(Task<T>::Handle::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(Task<void>::Handle::from_promise(*this));
}

}  // namespace task_detail

}  // namespace tavrel
