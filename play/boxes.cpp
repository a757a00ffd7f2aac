// Boxes and questions: the steps that wait on the front end (a box, the link's pause, the about
// window), each carried on by its reply.

#include "play/play.h"

namespace tavrel {

Waits::Wait Play::Message(const std::string& text) {
  return waits_.For([this, text](Waits::Reply reply) {
                      record_.WaitOpened();
                      fe_.ShowMessage(text, [reply] { reply({}); });
                    },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Closed); });
}

Waits::Wait Play::Error(const std::string& text) {
  return waits_.For([this, text](Waits::Reply reply) {
                      record_.WaitOpened();
                      fe_.ShowError(text, [reply] { reply({}); });
                    },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Closed); });
}

Waits::Wait Play::Question(const std::string& text) {
  return waits_.For([this, text](Waits::Reply reply) { fe_.AskYesNo(text, [reply](bool yes) { reply({yes, {}}); }); },
                    [this](const Answer& a) { RecordEnded(a.yes ? GameEvent::Kind::Yes : GameEvent::Kind::No); });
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

// The events let in before the link's pause, and the pause: the record counts each as a wait that
// answers nothing, so that the ticks that ran in either say so.
Waits::Wait Play::EventsRun() {
  return waits_.For([this](Waits::Reply reply) {
                      record_.WaitOpened();
                      fe_.LetEventsIn([reply] { reply({}); });
                    },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Processed); });
}

Waits::Wait Play::LinkPause(int32_t milliseconds) {
  return waits_.For([this, milliseconds](Waits::Reply reply) {
                      record_.WaitOpened();
                      fe_.Pause(milliseconds, [reply] { reply({}); });
                    },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Processed); });
}

Waits::Wait Play::AboutWindow() {
  return waits_.For([this](Waits::Reply reply) {
                      record_.WaitOpened();
                      fe_.OpenAboutWindow([reply] { reply({}); });
                    },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Closed); });
}

Waits::Wait Play::WindowPause(FrontEnd& window, int32_t milliseconds) {
  return waits_.For([&window, milliseconds](Waits::Reply reply) { window.Pause(milliseconds, [reply] { reply({}); }); });
}

Task<> Play::ShowHelp() { co_await Message(texts_[TextId::Help]); }

}  // namespace tavrel
