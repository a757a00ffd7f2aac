// The browser front end: shows what the game tells in the page, turns the page's events into
// the game's commands and ticks, and gives the game its boxes, pause and countdown.
#include "web/web_front_end.h"

#include <emscripten.h>

#include "version/version.h"
#include "view/canvas.h"
#include "web/page_bridge.h"

namespace tavrel {

namespace {

constexpr int32_t kFaceWidth = 40, kFaceHeight = 50;

}  // namespace

void WebFrontEnd::LoadFaces() {
  std::vector<uint8_t> rgba(faces_.size() * kFaceWidth * kFaceHeight * 4);
  page::LoadFaces(rgba.data(), kFaceWidth, kFaceHeight);
  for (size_t code = 0; code < faces_.size(); ++code) {
    Canvas face(kFaceWidth, kFaceHeight);
    const uint8_t* p = rgba.data() + code * kFaceWidth * kFaceHeight * 4;
    for (int32_t y = 0; y < kFaceHeight; ++y)
      for (int32_t x = 0; x < kFaceWidth; ++x, p += 4)
        face.SetPixel(x, y, NearestPaletteIndex(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]));
    faces_[code] = face;
  }
}

void WebFrontEnd::Run() {
  while (!quit_) {
    page::WaitForEvent();
    DispatchEvents();
  }
}

void WebFrontEnd::DispatchEvents() {
  // While a box is open the board and the menu take no input, as with a modal window.
  if (boxesOpen_ > 0) page::DropQueuedInput();
  for (page::Event e = page::NextEvent(); e.kind != page::EventKind::None && !quit_; e = page::NextEvent()) {
    switch (e.kind) {
      case page::EventKind::Tick:
        // A tick queued before the countdown stopped, or of an earlier run, is stale.
        if (e.a != 0 && e.a == countdownRun_) play_->Timer1Timer();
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
      case page::EventKind::None:
        break;
    }
    if (boxesOpen_ > 0) page::DropQueuedInput();
  }
}

int32_t WebFrontEnd::WaitForBox(int32_t box) {
  ++boxesOpen_;
  int32_t answer;
  while ((answer = page::BoxAnswer(box)) < 0 && !quit_) {
    page::WaitForEvent();
    DispatchEvents();
  }
  --boxesOpen_;
  return answer;
}

void WebFrontEnd::ShowMessage(const std::string& text) { WaitForBox(page::OpenBox("message", "", text)); }

bool WebFrontEnd::AskYesNo(const std::string& text) {
  return WaitForBox(page::OpenBox("question", play_->Text(TextId::QuestionCaption), text)) == 1;
}

std::string WebFrontEnd::AskText(const std::string& caption, const std::string& prompt) {
  const int32_t box = page::OpenBox("input", caption, prompt);
  return WaitForBox(box) == 1 ? page::BoxText(box) : std::string();
}

void WebFrontEnd::ShowError(const std::string& text) { WaitForBox(page::OpenBox("error", "", text)); }

void WebFrontEnd::ProcessMessages() {
  page::Yield();
  DispatchEvents();
}

void WebFrontEnd::Pause(int32_t milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds)); }

void WebFrontEnd::PictureChanged(const PixelRect& area) {
  const Canvas& picture = play_->Picture();
  const int32_t left = std::max(area.left, 0), top = std::max(area.top, 0);
  const int32_t right = std::min(area.right, picture.Width()), bottom = std::min(area.bottom, picture.Height());
  if (left >= right || top >= bottom) return;
  rgba_.resize(static_cast<size_t>(right - left) * (bottom - top) * 4);
  uint8_t* p = rgba_.data();
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x, p += 4) {
      const uint32_t rgb = kPaletteRgb[picture.Pixel(x, y) & 15];
      p[0] = static_cast<uint8_t>(rgb >> 16);
      p[1] = static_cast<uint8_t>(rgb >> 8);
      p[2] = static_cast<uint8_t>(rgb);
      p[3] = 255;
    }
  page::PutPicture(rgba_.data(), left, top, right - left, bottom - top);
  DescribeBoard();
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
  page::SetGrid(s.Cols, s.Rows, s.OriginX, s.OriginY, names, states);
}

void WebFrontEnd::CursorChanged(const Cursor& cursor) {
  // The grid the cursor points into was described by the repaint that came with the game.
  const PixelRect r = CellBounds(play_->State(), cursor.x, cursor.y);
  page::SetCursor(cursor.shown, cursor.x, cursor.y, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void WebFrontEnd::Announce(const std::string& text) { page::Announce(text); }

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
  for (int32_t d = 1; d <= 3; ++d) page::SetRankingRow(d, texts.Score[d], texts.Name[d]);
}

void WebFrontEnd::ShowRankingWindow() { page::ShowRanking(); }

void WebFrontEnd::OpenAboutWindow() { WaitForBox(page::OpenAbout(SubstituteVersion(play_->Text(TextId::AboutVersion), kVersion))); }

void WebFrontEnd::CloseMainWindow() {
  StopCountdown();
  quit_ = true;
  page::Quit();
}

}  // namespace tavrel
