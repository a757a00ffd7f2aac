// The browser program: the records loaded from the page's storage, the ranking window's texts
// filled from them, and the page's events run until the player quits.
#include "game/random.h"
#include "play/play.h"
#include "web/local_record_store.h"
#include "web/page_bridge.h"
#include "web/web_front_end.h"

int main() {
  tavrel::WebFrontEnd frontEnd;
  tavrel::LocalRecordStore records;
  tavrel::ClockRandom random;
  tavrel::LocalSettings settings;
  tavrel::Play play(frontEnd, records, random);
  play.UseSettings(settings);
  frontEnd.Attach(play);
  tavrel::page::SetWinnableMark(play.WinnableOnly());
  frontEnd.LoadFaces();
  play.FormCreate();
  play.ScoreFormCreate();
  frontEnd.Run();
  return 0;
}
