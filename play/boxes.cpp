// Boxes and questions: the steps that wait on the front end (a box, the link's pause, the about
// window), each carried on by its reply.

#include "play/play.h"

namespace tavrel {

// A wait that answers nothing (a message, an error box, the events let in before the link's
// pause, the pause, the about window): the record counts it open, so that the inputs taken
// inside it say so, and keeps how it ended.
Waits::Wait Play::AnswerlessWait(std::function<void(FrontEnd::Done)> open, GameEvent::Kind ending) {
  return waits_.For([this, open = std::move(open)](Waits::Reply reply) {
                      record_.WaitOpened();
                      open([reply] { reply({}); });
                    },
                    [this, ending](const Answer&) { RecordInput(ending); });
}

Waits::Wait Play::Message(const std::string& text) {
  return AnswerlessWait([this, text](FrontEnd::Done closed) { fe_.ShowMessage(text, std::move(closed)); },
                        GameEvent::Kind::Closed);
}

Waits::Wait Play::Error(const std::string& text) {
  return AnswerlessWait([this, text](FrontEnd::Done closed) { fe_.ShowError(text, std::move(closed)); },
                        GameEvent::Kind::Closed);
}

Waits::Wait Play::Question(const std::string& text) {
  return waits_.For([this, text](Waits::Reply reply) { fe_.AskYesNo(text, [reply](bool yes) { reply({yes, {}}); }); },
                    [this](const Answer& a) { RecordInput(a.yes ? GameEvent::Kind::Yes : GameEvent::Kind::No); });
}

Waits::Wait Play::Typed(const std::string& caption, const std::string& prompt, const std::string& initial) {
  return waits_.For(
      [this, caption, prompt, initial](Waits::Reply reply) {
        fe_.AskText(caption, prompt, initial, [reply](const std::string& text) { reply({false, text}); });
      },
      [this](const Answer& a) {
        GameEvent e;
        e.kind = GameEvent::Kind::Name;
        e.text = a.text;
        RecordInput(e);
      });
}

Waits::Wait Play::EventsRun() {
  return AnswerlessWait([this](FrontEnd::Done then) { fe_.LetEventsIn(std::move(then)); }, GameEvent::Kind::Processed);
}

Waits::Wait Play::LinkPause(int32_t milliseconds) {
  return AnswerlessWait([this, milliseconds](FrontEnd::Done over) { fe_.Pause(milliseconds, std::move(over)); },
                        GameEvent::Kind::Processed);
}

Waits::Wait Play::AboutWindow() {
  return AnswerlessWait([this](FrontEnd::Done closed) { fe_.OpenAboutWindow(std::move(closed)); }, GameEvent::Kind::Closed);
}

Waits::Wait Play::WindowPause(FrontEnd& window, int32_t milliseconds) {
  return waits_.For([&window, milliseconds](Waits::Reply reply) { window.Pause(milliseconds, [reply] { reply({}); }); });
}

Task<> Play::ShowHelp() { co_await Message(texts_[TextId::Help]); }

}  // namespace tavrel
