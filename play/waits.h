// The steps of play under way and what each waits for: the boxes open, the pauses running, one
// over another as nested boxes stand, each carried on by the front end's reply.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "play/task.h"

namespace tavrel {

// What a wait came back with: a question's answer, an input box's text; nothing for a message,
// a pause or the about window.
struct Answer {
  bool yes = false;
  std::string text;
};

class Waits {
 public:
  // How the front end hands the answer back: once, from the game's thread, now or later. A
  // reply that comes after the game has gone, or a second time, is ignored.
  using Reply = std::function<void(const Answer&)>;
  // Opens what is waited for (a box, a timer) with the reply that ends the wait.
  using Open = std::function<void(Reply)>;
  // Runs when the wait has ended and its step goes on, with the answer: what the game record
  // keeps of the wait.
  using Ended = std::function<void(const Answer&)>;

  Waits() = default;
  Waits(const Waits&) = delete;
  Waits& operator=(const Waits&) = delete;
  // Steps still waiting are dropped with their game.
  ~Waits() { *alive_ = false; }

  // `co_await waits.For(open, ended)`: the step waits until the reply comes and every wait opened
  // after this one has ended, as a box under another box closes only after it.
  class Wait {
   public:
    Wait(Waits& waits, Open open, Ended ended) : waits_(waits), open_(std::move(open)), ended_(std::move(ended)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> step) { return waits_.Suspend(step, *this); }
    Answer await_resume() { return std::move(answer_); }

   private:
    friend class Waits;
    Waits& waits_;
    Open open_;
    Ended ended_;
    Answer answer_;
  };
  Wait For(Open open, Ended ended = nullptr) { return Wait(*this, std::move(open), std::move(ended)); }

  // Runs a step that nobody awaits until it waits or has finished, and keeps it until it has
  // finished; then `finished` runs.
  void Start(Task<> step, std::function<void()> finished);

  // Some wait is open: a box, a pause, the about window.
  bool Any() const { return !open_.empty(); }

 private:
  struct Standing {
    uint64_t id;
    co::coroutine_handle<> step;
    Wait* wait;
    bool suspended = false, answered = false;
  };
  struct Started {
    Task<> step;
    std::function<void()> finished;
  };

  bool Suspend(co::coroutine_handle<> step, Wait& wait);
  void Answered(uint64_t id, const Answer& answer);
  // Carries on the newest wait while its reply has come, then the one under it, and so on.
  void CarryOn();
  // The started steps that have finished are let go, and their `finished` runs.
  void Reap();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<Standing> open_;
  std::list<Started> started_;
  uint64_t nextId_ = 0;
  bool carrying_ = false;
};

}  // namespace tavrel
