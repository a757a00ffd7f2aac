// The browser program: the records loaded from the page's storage, the ranking window's texts
// filled from them, and the page's events run until the player quits.
#include "game/random.h"
#include "play/play.h"
#include "web/local_record_store.h"
#include "web/web_front_end.h"

int main() {
  tavrel::WebFrontEnd frontEnd;
  tavrel::LocalRecordStore records;
  tavrel::ClockRandom random;
  tavrel::Play play(frontEnd, records, random);
  frontEnd.Attach(play);
  frontEnd.LoadFaces();
  play.FormCreate();
  play.ScoreFormCreate();
  frontEnd.Run();
  return 0;
}
