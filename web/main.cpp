// The browser program: the language chosen and the page given its texts, the records loaded
// from the page's storage, the ranking window's texts filled from them, and then the page's
// events handed to the game one by one as they come.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "game/random.h"
#include "lang/catalogue.h"
#include "lang/language.h"
#include "play/play.h"
#include "web/local_record_store.h"
#include "web/local_saved_game.h"
#include "web/page_bridge.h"
#include "web/page_definitions.h"
#include "web/web_front_end.h"

namespace {

// The page's address decides when it names a language the game speaks; else the browser's
// languages do, by the same rule as the desktop's.
tavrel::Language PageLanguage() {
  if (auto asked = tavrel::LanguageNamed(tavrel::page::AskedLanguage())) return *asked;
  return tavrel::PreferredLanguage(tavrel::page::BrowserLanguages());
}

// Every text of the catalogue by its name: the page takes what it shows from them.
void SendTexts(tavrel::Language language) {
  const tavrel::Texts texts(language);
  for (int i = 0; i < tavrel::kTextCount; ++i) {
    const auto id = static_cast<tavrel::TextId>(i);
    tavrel::page::SetText(tavrel::TextName(id), texts[id]);
  }
  tavrel::page::ShowWindow(tavrel::LanguageTag(language));
}

// The program lives as long as the page: the page hands it its events after main has returned.
struct Program {
  tavrel::Language language = PageLanguage();
  tavrel::WebFrontEnd frontEnd;
  tavrel::LocalRecordStore records{language};
  tavrel::ClockRandom random;
  tavrel::LocalSettings settings;
  tavrel::Play play{frontEnd, records, random};
  tavrel::LocalSavedGame saves;
  bool running = false;

  Program() {
    play.UseLanguage(language);
    play.UseSettings(settings);
    frontEnd.Attach(play);
    tavrel::page::Define(tavrel::PageDefinitions());
    SendTexts(language);
    play.Open();
    frontEnd.LoadFaces();
    play.FillRanking();
    play.UseSavedGames(saves);
    // The game under way before a reload comes back, paused: once the browser has said whether
    // this tab holds the saved game. A second tab plays without taking over the first one's game.
    if (saves.WaitsForClaim()) {
      tavrel::page::AskForSavedGameClaim();
      return;
    }
    Start();
  }

  void Start() {
    running = true;
    play.ResumeSavedGame();
    frontEnd.Run();
  }

  // The browser has answered whether this tab holds the saved game.
  void SavedGameClaimed() {
    saves.Claimed();
    if (!running) Start();
  }
};

Program* program = nullptr;

}  // namespace

// The page's way into the program: each of its events, and the saved game's claim answered.
extern "C" {
EMSCRIPTEN_KEEPALIVE void tavrel_event(int32_t kind, int32_t a, int32_t b) {
  program->frontEnd.Handle(tavrel::page::Event{static_cast<tavrel::page::EventKind>(kind), a, b});
}
EMSCRIPTEN_KEEPALIVE void tavrel_saved_game_claimed() { program->SavedGameClaimed(); }
}

int main() {
  program = new Program();
  return 0;
}
