// The calls from the browser front end into its page script (web/site/page.js), and back.
#include "web/page_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "play/commands.h"

// The page script defines Module.page before the program starts.
// A text the page gives: the page's function of that name called with the argument, its
// result copied to the program's heap for TakeString.
EM_JS(char*, tavrel_page_string, (const char* name, int argument), {
  const s = Module.page.wellFormed(String(Module.page[UTF8ToString(name)](argument)));
  const n = lengthBytesUTF8(s) + 1;
  const p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// UTF8ToString makes a string of the script's own during the call, so the C++ side may pass
// pointers that live no longer than the call, such as the c_str() of a temporary.
EM_JS(void, tavrel_set_text, (const char* name, const char* text),
      { Module.page.setText(UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, tavrel_show_window, (const char* tag), { Module.page.showWindow(UTF8ToString(tag)); });
// Parsed here, so that the page gets an object; a text that is not valid JSON throws out of this
// call.
EM_JS(void, tavrel_define, (const char* json), { Module.page.define(JSON.parse(UTF8ToString(json))); });
EM_JS(void, tavrel_run, (), { Module.page.run(); });
EM_JS(void, tavrel_start_timer, (int timer, int milliseconds), { Module.page.startTimer(timer, milliseconds); });
EM_JS(int, tavrel_open_box, (const char* kind, const char* caption, const char* text, const char* initial),
      { return Module.page.openBox(UTF8ToString(kind), UTF8ToString(caption), UTF8ToString(text), UTF8ToString(initial)); });
EM_JS(int, tavrel_open_about, (const char* versionText), { return Module.page.openAbout(UTF8ToString(versionText)); });
// The array is a view of w * h * 4 bytes of the program's heap starting at rgba, four bytes a
// pixel, not a copy: a 10 by 10 picture spans 400 bytes. It is made anew for each call, since the
// heap's buffer can be replaced when memory grows, and a view kept from before would then be dead.
EM_JS(void, tavrel_put_picture, (const uint8_t* rgba, int x, int y, int w, int h),
      { Module.page.putPicture(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), x, y, w, h); });
EM_JS(void, tavrel_set_status, (const char* json), { Module.page.setStatus(JSON.parse(UTF8ToString(json))); });
EM_JS(void, tavrel_set_countdown, (int run, int interval), { Module.page.setCountdown(run, interval); });
EM_JS(void, tavrel_set_ranking_row, (int difficulty, const char* score, const char* name, int watchable, int verified),
      { Module.page.setRankingRow(difficulty, UTF8ToString(score), UTF8ToString(name), !!watchable, !!verified); });
EM_JS(void, tavrel_show_ranking, (), { Module.page.showRanking(); });
EM_JS(void, tavrel_quit, (), { Module.page.quit(); });
EM_JS(void, tavrel_set_cursor, (int shown, int x, int y, int left, int top, int w, int h),
      { Module.page.setCursor(!!shown, x, y, left, top, w, h); });
// The names come as one text and are split at each newline, so a newline inside a name would shift
// every name after it; the states stay one text, a character to a cell.
EM_JS(void, tavrel_set_grid,
      (int columns, int rows, int left, int top, int cellWidth, int cellHeight, const char* names, const char* states), {
        Module.page.setGrid(columns, rows, left, top, cellWidth, cellHeight, UTF8ToString(names).split("\n"),
                            UTF8ToString(states));
      });
EM_JS(void, tavrel_announce, (const char* text), { Module.page.announce(UTF8ToString(text)); });
EM_JS(int, tavrel_in_records_turn, (), { return Module.page.inRecordsTurn() ? 1 : 0; });
EM_JS(void, tavrel_records_stored, (), { Module.page.recordsStored(); });
EM_JS(void, tavrel_notify, (const char* text), { Module.page.notify(UTF8ToString(text)); });
// A null pointer stands both for a missing item and for a storage that throws when used. An item
// holding an empty text is neither: it comes back as a one-byte allocation with just the ending
// zero. The caller frees what it gets.
EM_JS(char*, tavrel_read_storage, (const char* key), {
  let s = null;
  try {
    s = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    s = null;
  }
  if (s === null) return 0;
  // A lone surrogate would take the next character with it into the UTF-8.
  s = Module.page.wellFormed(s);
  const n = lengthBytesUTF8(s) + 1;
  const p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(int, tavrel_write_storage, (const char* key, const char* value), {
  try {
    // setItem throws when the quota is used up or storage is blocked; the item then keeps its
    // former value and the caller gets 0. LocalSavedGame::Store counts on this when it rewrites
    // its last piece: a refused write leaves the earlier save whole.
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});
// The saved game's lock, asked for by the page's head (web/site/index.html): 1 when this page
// holds it, 0 when another tab kept it, -1 while the answer has not come.
EM_JS(int, tavrel_saved_game_claim, (), { return Module.page.savedGameClaim(); });
EM_JS(void, tavrel_ask_for_saved_game_claim, (), { Module.page.askForSavedGameClaim(); });
EM_JS(void, tavrel_report_error, (const char* text), { console.error(UTF8ToString(text)); });
// A storage that throws is passed over in silence: nothing is returned, so the caller cannot tell
// whether the item went.
EM_JS(void, tavrel_remove_storage, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

namespace tavrel::page {

namespace {

// Takes over a buffer that the script got from _malloc: the text is copied up to its first zero
// byte and the buffer freed, so p must not be used again. Null gives an empty text, and freeing
// null does nothing.
std::string TakeString(char* p) {
  std::string s = p ? p : "";
  std::free(p);
  return s;
}

// A text as a JSON string: quotes, backslashes and control characters escaped, the rest (UTF-8)
// as it is.
std::string JsonText(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    // A plain char may be signed: the bytes of a non-ASCII letter, 0x80 and up, would then be
    // negative, fall below 0x20 and be escaped as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      // The byte's two halves make the last two of the four hex digits: a newline, 0x0a, ends in
      // kHex[0] and kHex[10], that is 000a.
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    } else {
      json += c;
    }
  }
  return json + '"';
}

std::string JsonBool(bool value) { return value ? "true" : "false"; }

}  // namespace

// The name picks a function of Module.page at run time, so the compiler does not catch a misspelt
// one. The number is that function's argument, which BoxText uses for its box.
std::string AskedLanguage() { return TakeString(tavrel_page_string("askedLanguage", 0)); }
std::string AskedDeal() { return TakeString(tavrel_page_string("askedDeal", 0)); }

std::vector<std::string> BrowserLanguages() {
  std::vector<std::string> languages;
  const std::string all = TakeString(tavrel_page_string("browserLanguages", 0));
  for (size_t at = 0; at < all.size();) {
    // The last language has no newline after it: find then gives npos, which min brings down to
    // the text's size. For "de\nen" the ends are 2 and 5, at goes from 0 to 3 to 6, and the loop
    // stops with two entries; an empty text gives none.
    const size_t end = std::min(all.find('\n', at), all.size());
    languages.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return languages;
}

void SetText(const char* name, const char* text) { tavrel_set_text(name, text); }
void ShowWindow(const char* languageTag) { tavrel_show_window(languageTag); }
void Define(const std::string& json) { tavrel_define(json.c_str()); }

void Run() { tavrel_run(); }
void StartTimer(int32_t timer, int32_t milliseconds) { tavrel_start_timer(timer, milliseconds); }

int32_t OpenBox(const char* kind, const std::string& caption, const std::string& text, const std::string& initial) {
  return tavrel_open_box(kind, caption.c_str(), text.c_str(), initial.c_str());
}
int32_t OpenAbout(const std::string& versionText) { return tavrel_open_about(versionText.c_str()); }
std::string BoxText(int32_t box) { return TakeString(tavrel_page_string("boxText", box)); }
void PutPicture(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, int32_t height) {
  tavrel_put_picture(rgba, x, y, width, height);
}
void SetStatus(const Status& s) {
  // The check marks by their commands' names, as the command table gives them: the page keeps no
  // list of the commands that have one.
  std::string marks;
  // With two checkable commands a and b, the first one on, marks becomes "a":true,"b":false; with
  // none it stays empty and the braces around it below still make a valid object.
  for (const CommandInfo& c : Commands()) {
    if (!c.checkable) continue;
    if (!marks.empty()) marks += ',';
    marks += JsonText(c.name) + ':' + JsonBool(CheckMarkOf(s, c.command));
  }
  // Texts go through JsonText, since a quote in one would end the string early and make the page's
  // JSON.parse throw; numbers and booleans go in bare.
  const std::string json = "{\"caption\":" + JsonText(s.caption) + ",\"gaugeShown\":" + JsonBool(s.gaugeShown) +
                           ",\"gaugeValue\":" + std::to_string(s.gaugeValue) +
                           ",\"gaugeColour\":" + std::to_string(s.gaugeColour) +
                           ",\"scoreShown\":" + JsonBool(s.scoreShown) + ",\"scoreText\":" + JsonText(s.scoreText) +
                           ",\"cover\":" + JsonBool(s.cover) + ",\"marks\":{" + marks + '}' +
                           ",\"boardInput\":" + JsonBool(s.boardInput) + ",\"dealNumber\":" + JsonText(s.dealNumber) + '}';
  tavrel_set_status(json.c_str());
}
void SetCountdown(int32_t run, int32_t interval) { tavrel_set_countdown(run, interval); }
void SetRankingRow(int32_t difficulty, const std::string& score, const std::string& name, bool watchable,
                   bool verified) {
  tavrel_set_ranking_row(difficulty, score.c_str(), name.c_str(), watchable, verified);
}
void ShowRanking() { tavrel_show_ranking(); }
void Quit() { tavrel_quit(); }
void SetCursor(bool shown, int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  tavrel_set_cursor(shown, x, y, left, top, width, height);
}
void SetGrid(int32_t columns, int32_t rows, int32_t left, int32_t top, int32_t cellWidth, int32_t cellHeight,
             const std::string& names, const std::string& states) {
  tavrel_set_grid(columns, rows, left, top, cellWidth, cellHeight, names.c_str(), states.c_str());
}
void Announce(const std::string& text) { tavrel_announce(text.c_str()); }
void Notify(const std::string& text) { tavrel_notify(text.c_str()); }

// Null is tested before TakeString, which would turn a missing item into an empty text. On false,
// value is left as it was; LocalSavedGame::ReadPieces ends its walk over the pieces at the first
// false.
bool ReadStorage(const std::string& key, std::string& value) {
  char* p = tavrel_read_storage(key.c_str());
  if (!p) return false;
  value = TakeString(p);
  return true;
}

bool WriteStorage(const std::string& key, const std::string& value) {
  return tavrel_write_storage(key.c_str(), value.c_str()) != 0;
}

void RemoveStorage(const std::string& key) { tavrel_remove_storage(key.c_str()); }

// LocalSavedGame::Ours asks again as long as this is negative and remembers the first 0 or 1 it
// gets.
int32_t SavedGameClaim() { return tavrel_saved_game_claim(); }
void AskForSavedGameClaim() { tavrel_ask_for_saved_game_claim(); }

void ReportError(const std::string& text) { tavrel_report_error(text.c_str()); }

// Takes no lock itself: it checks that the page is in a turn and, when it is not, reports that and
// lets the caller go on. The class has no destructor of its own, so the end of the object releases
// nothing.
RecordsLock::RecordsLock() {
  if (!tavrel_in_records_turn()) ReportError("tavrel: the records were used outside the records' turn");
}
void RecordsLock::Stored() { tavrel_records_stored(); }

}  // namespace tavrel::page
