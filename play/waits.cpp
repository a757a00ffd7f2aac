// The steps of play under way and what each waits for.
#include "play/waits.h"

namespace tavrel {

void Waits::Start(Task<> step, std::function<void()> finished) {
  co::coroutine_handle<> handle = step.handle();
  started_.push_back(Started{std::move(step), std::move(finished)});
  handle.resume();
  Reap();
  CarryOn();
}

bool Waits::Suspend(co::coroutine_handle<> step, Wait& wait) {
  const uint64_t id = ++nextId_;
  const size_t at = open_.size();
  open_.push_back(Standing{id, step, &wait});
  wait.open_([this, id, alive = alive_](const Answer& answer) {
    if (*alive) Answered(id, answer);
  });
  // Waits opened meanwhile above this one have ended, or this one stands under them still.
  Standing& standing = open_[at];
  if (standing.answered && at + 1 == open_.size()) {
    open_.pop_back();
    if (wait.ended_) wait.ended_(wait.answer_);
    return false;  // answered at once: the step goes straight on
  }
  standing.suspended = true;
  return true;
}

void Waits::Answered(uint64_t id, const Answer& answer) {
  for (Standing& standing : open_) {
    if (standing.id != id) continue;
    if (standing.answered) return;
    standing.answered = true;
    standing.wait->answer_ = answer;
    if (standing.suspended) CarryOn();
    return;
  }
}

void Waits::CarryOn() {
  if (carrying_) return;  // the loop further out goes on once this step waits again
  carrying_ = true;
  while (!open_.empty() && open_.back().answered && open_.back().suspended) {
    Standing standing = open_.back();
    open_.pop_back();
    if (standing.wait->ended_) standing.wait->ended_(standing.wait->answer_);
    standing.step.resume();
    Reap();
  }
  carrying_ = false;
}

void Waits::Reap() {
  for (auto it = started_.begin(); it != started_.end();) {
    if (!it->step.handle().done()) {
      ++it;
      continue;
    }
    std::function<void()> finished = std::move(it->finished);
    started_.erase(it);
    if (finished) finished();
    it = started_.begin();
  }
}

}  // namespace tavrel
