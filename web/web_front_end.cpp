// The browser front end: shows what the game tells in the page, turns the page's events into
// the game's commands and ticks, and gives the game its boxes, pause and countdown.
#include "web/web_front_end.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "version/version.h"
#include "view/canvas.h"
#include "web/embedded_faces.h"
#include "web/page_bridge.h"

namespace tavrel {

void WebFrontEnd::LoadFaces() {
  for (size_t code = 0; code < faces_.size(); ++code) {
    const EmbeddedFace& picture = kEmbeddedFaces[code];
    // Each colour of the picture's table is matched once, as the desktop matches its pictures.
    uint8_t index[256] = {};
    for (int32_t i = 0; i < picture.paletteSize && i < 256; ++i) index[i] = NearestPaletteIndex(picture.palette[i]);
    Canvas face(picture.width, picture.height);
    const uint8_t* p = picture.pixels;
    for (int32_t y = 0; y < picture.height; ++y)
      for (int32_t x = 0; x < picture.width; ++x) face.SetPixel(x, y, index[*p++]);
    faces_[code] = face;
  }
}

void WebFrontEnd::Run() { page::Run(); }

void WebFrontEnd::Handle(const page::Event& e) {
  if (quit_) return;
  // While a box is open the board and the menu take no input, as with a modal window: only the
  // countdown, the page going out of sight, the boxes' answers and the timers come through.
  const bool input = e.kind != page::EventKind::Tick && e.kind != page::EventKind::Hidden &&
                     e.kind != page::EventKind::Answered && e.kind != page::EventKind::Woken;
  if (input && !boxes_.empty()) return;
  switch (e.kind) {
    case page::EventKind::Tick:
      // A tick queued before the countdown stopped, or of an earlier run, is stale.
      if (e.a != 0 && e.a == countdownRun_) play_->Tick();
      break;
    case page::EventKind::Press:
      play_->PressBoard(e.a, e.b);
      break;
    case page::EventKind::Key:
      if (e.a >= 0 && e.a <= static_cast<int32_t>(CursorMove::ColumnEnd)) play_->MoveCursor(static_cast<CursorMove>(e.a));
      if (e.a == page::kKeyPress) play_->PressCursor();
      if (e.a == page::kKeyEscape) play_->CancelSelection();
      break;
    case page::EventKind::Command:
      // Only a number the page was given names a command.
      for (const CommandInfo& info : Commands())
        if (static_cast<int32_t>(info.command) == e.a) play_->Choose(info.command);
      break;
    case page::EventKind::RecordsChanged:
      play_->ReloadRecords();
      break;
    case page::EventKind::Watch:
      if (const std::optional<Difficulty> d = DifficultyOf(e.a)) play_->WatchRecord(*d);
      break;
    case page::EventKind::Hidden:
      play_->WindowMinimised();
      break;
    case page::EventKind::AskedDeal:
      play_->PlayDealNumber(page::AskedDeal());
      break;
    case page::EventKind::Answered:
      if (const auto box = boxes_.find(e.a); box != boxes_.end()) {
        // Let go of before it runs: what it carries on may open the next box.
        const auto answered = std::move(box->second);
        boxes_.erase(box);
        answered(e.b);
      }
      break;
    case page::EventKind::Woken:
      if (const auto timer = timers_.find(e.a); timer != timers_.end()) {
        const Done over = std::move(timer->second);
        timers_.erase(timer);
        over();
      }
      break;
    case page::EventKind::None:
      break;
  }
}

void WebFrontEnd::AwaitBox(int32_t box, std::function<void(int32_t answer)> answered) {
  boxes_[box] = std::move(answered);
}

void WebFrontEnd::AwaitTimer(int32_t milliseconds, Done over) {
  const int32_t timer = ++timersStarted_;
  timers_[timer] = std::move(over);
  page::StartTimer(timer, milliseconds);
}

void WebFrontEnd::ShowMessage(const std::string& text, Done closed) {
  AwaitBox(page::OpenBox("message", "", text), [closed = std::move(closed)](int32_t) { closed(); });
}

void WebFrontEnd::AskYesNo(const std::string& text, YesNo answered) {
  AwaitBox(page::OpenBox("question", play_->Text(TextId::QuestionCaption), text),
           [answered = std::move(answered)](int32_t answer) { answered(answer == 1); });
}

void WebFrontEnd::AskText(const std::string& caption, const std::string& prompt, const std::string& initial,
                          Typed answered) {
  const int32_t box = page::OpenBox("input", caption, prompt, initial);
  AwaitBox(box, [box, answered = std::move(answered)](int32_t answer) {
    // The page keeps the text until it is read, also that of a cancelled box.
    const std::string text = page::BoxText(box);
    answered(answer == 1 ? text : std::string());
  });
}

void WebFrontEnd::ShowError(const std::string& text, Done closed) {
  AwaitBox(page::OpenBox("error", "", text), [closed = std::move(closed)](int32_t) { closed(); });
}

// The page's events that came before run first, as the desktop's event loop runs them.
void WebFrontEnd::LetEventsIn(Done then) { AwaitTimer(0, std::move(then)); }

// The page runs its events meanwhile: Escape stops a watched game's wait.
void WebFrontEnd::Pause(int32_t milliseconds, Done over) { AwaitTimer(milliseconds, std::move(over)); }

void WebFrontEnd::PictureChanged(const PixelRect& area) {
  const Canvas& picture = play_->Picture();
  PixelRect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, picture.Width()),
              std::min(area.bottom, picture.Height())};
  // Only the pixels that differ from what the page shows cross to it: a new game's repaint of
  // the whole picture sends the tile block, not the black around it.
  if (r.left < r.right && r.top < r.bottom && ShrinkToChanges(picture, r)) SendPixels(picture, r);
  DescribeBoard();
}

namespace {

// The first x of [from, to) where the rows a and b differ, or to. The first board's repaint
// compares whole rows before the program is warm: eight pixels a step where they can.
int32_t FirstDifference(const uint8_t* a, const uint8_t* b, int32_t from, int32_t to) {
  int32_t x = from;
  for (; x + 8 <= to; x += 8) {
    uint64_t u, v;
    std::memcpy(&u, a + x, 8);
    std::memcpy(&v, b + x, 8);
    if (u != v) break;
  }
  while (x < to && a[x] == b[x]) ++x;
  return x;
}

// The last x of [from, to) where the rows differ; the rows differ somewhere there.
int32_t LastDifference(const uint8_t* a, const uint8_t* b, int32_t from, int32_t to) {
  int32_t end = to;
  for (; end - 8 >= from; end -= 8) {
    uint64_t u, v;
    std::memcpy(&u, a + end - 8, 8);
    std::memcpy(&v, b + end - 8, 8);
    if (u != v) break;
  }
  int32_t x = end - 1;
  while (a[x] == b[x]) --x;
  return x;
}

// Each palette colour as the canvas holds it in memory, WebAssembly's memory being little-endian:
// red, green, blue, then an opaque alpha.
constexpr std::array<uint32_t, 16> CanvasColours() {
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const uint32_t rgb = kPaletteRgb[i];
    colours[i] = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16 | 0xFF000000u;
  }
  return colours;
}
constexpr std::array<uint32_t, 16> kCanvasColours = CanvasColours();

}  // namespace

bool WebFrontEnd::ShrinkToChanges(const Canvas& picture, PixelRect& r) {
  const int32_t width = picture.Width();
  if (shownWidth_ != width || shown_.size() != static_cast<size_t>(width) * picture.Height()) {
    shown_.assign(static_cast<size_t>(width) * picture.Height(), kBlack);  // the page's canvas starts black
    shownWidth_ = width;
  }
  const uint8_t* now = picture.Data();
  const uint8_t* before = shown_.data();
  PixelRect changed{r.right, r.bottom, r.left, r.top};
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const size_t row = static_cast<size_t>(y) * width;
    const int32_t x = FirstDifference(now + row, before + row, r.left, r.right);
    if (x == r.right) continue;
    const int32_t last = LastDifference(now + row, before + row, x, r.right);
    changed.left = std::min(changed.left, x);
    changed.right = std::max(changed.right, last + 1);
    changed.top = std::min(changed.top, y);
    changed.bottom = y + 1;
  }
  if (changed.left >= changed.right) return false;
  r = changed;
  return true;
}

void WebFrontEnd::SendPixels(const Canvas& picture, const PixelRect& r) {
  const int32_t width = r.right - r.left;
  const size_t count = static_cast<size_t>(width) * (r.bottom - r.top);
  // The buffer only grows, and is never cleared: every pixel sent is written first.
  if (count > rgbaSize_) {
    rgba_.reset(new uint32_t[count]);
    rgbaSize_ = count;
  }
  uint32_t* out = rgba_.get();
  for (int32_t y = r.top; y < r.bottom; ++y, out += width) {
    const size_t row = static_cast<size_t>(y) * picture.Width() + r.left;
    const uint8_t* in = picture.Data() + row;
    for (int32_t x = 0; x < width; ++x) out[x] = kCanvasColours[in[x] & 15];
    std::memcpy(shown_.data() + row, in, static_cast<size_t>(width));
  }
  page::PutPicture(reinterpret_cast<const uint8_t*>(rgba_.get()), r.left, r.top, width, r.bottom - r.top);
}

void WebFrontEnd::DescribeBoard() {
  const GameState& s = play_->State();
  std::string names, states;
  for (int32_t y = 1; y <= s.Rows; ++y)
    for (int32_t x = 1; x <= s.Cols; ++x) {
      if (!names.empty()) names += '\n';
      names += play_->CellName(x, y);
      const bool selected = play_->CellSelected(x, y), hinted = play_->CellHinted(x, y);
      states += selected && hinted ? 'b' : selected ? 's' : hinted ? 'h' : '-';
    }
  // The grid is rebuilt only when what it says has changed.
  if (names == gridNames_ && states == gridStates_) return;
  gridNames_ = names;
  gridStates_ = states;
  page::SetGrid(s.Cols, s.Rows, s.OriginX, s.OriginY, s.CellWidth, s.CellHeight, names, states);
}

void WebFrontEnd::CursorChanged(const Cursor& cursor) {
  // The grid the cursor points into was described by the repaint that came with the game.
  const PixelRect r = CellBounds(play_->State(), cursor.x, cursor.y);
  page::SetCursor(cursor.shown, cursor.x, cursor.y, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void WebFrontEnd::Announce(const std::string& text) { page::Announce(text); }

void WebFrontEnd::Notify(const std::string& text) { page::Notify(text); }

void WebFrontEnd::StatusChanged(const Status& status) { page::SetStatus(status); }

void WebFrontEnd::StartCountdown() {
  countdownRun_ = ++countdownRuns_;
  page::SetCountdown(countdownRun_, Play::kTickMilliseconds);
}

void WebFrontEnd::StopCountdown() {
  countdownRun_ = 0;
  page::SetCountdown(0, 0);
}

void WebFrontEnd::SetRankingTexts(const RankingTexts& texts) {
  for (Difficulty d : kDifficulties)
    page::SetRankingRow(NumberOf(d), texts.Score[d], texts.Name[d], texts.Watchable[d], texts.Verified[d]);
}

void WebFrontEnd::ShowRankingWindow() { page::ShowRanking(); }

void WebFrontEnd::OpenAboutWindow(Done closed) {
  AwaitBox(page::OpenAbout(SubstituteVersion(play_->Text(TextId::AboutVersion), kVersion)),
           [closed = std::move(closed)](int32_t) { closed(); });
}

void WebFrontEnd::CloseMainWindow() {
  StopCountdown();
  quit_ = true;
  page::Quit();
}

}  // namespace tavrel
