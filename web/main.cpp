// The browser program: the language chosen and the page given its texts, the records loaded
// from the page's storage, the ranking window's texts filled from them, and the page's events
// run until the player quits.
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

}  // namespace

int main() {
  const tavrel::Language language = PageLanguage();
  tavrel::WebFrontEnd frontEnd;
  tavrel::LocalRecordStore records(language);
  tavrel::ClockRandom random;
  tavrel::LocalSettings settings;
  tavrel::Play play(frontEnd, records, random);
  play.UseLanguage(language);
  play.UseSettings(settings);
  frontEnd.Attach(play);
  tavrel::page::Define(tavrel::PageDefinitions());
  SendTexts(language);
  play.Open();
  frontEnd.LoadFaces();
  play.FillRanking();
  // The game under way before a reload comes back, paused. A second tab plays without taking
  // over the first one's game.
  tavrel::LocalSavedGame saves;
  play.UseSavedGames(saves);
  play.ResumeSavedGame();
  frontEnd.Run();
  return 0;
}
