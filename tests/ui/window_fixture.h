// A shown, active main window with scripted seams, and helpers to press cells, lay out boards and
// compare the board picture.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "tests/ui/scripted_seams.h"
#include "ui/board_widget.h"
#include "ui/main_window.h"
#include "ui/tile_faces.h"
#include "view/board_view.h"

namespace tavrel {

// The pixels of a picture, row by row, for before-and-after comparisons.
using Pixels = std::vector<uint8_t>;

inline Pixels Snapshot(const Canvas& canvas) {
  return Pixels(canvas.Data(), canvas.Data() + static_cast<size_t>(canvas.Width()) * canvas.Height());
}

inline QRect CellRect(const GameState& s, int32_t x, int32_t y) {
  return QRect(s.OriginX + (x - 1) * s.CellWidth, s.OriginY + (y - 1) * s.CellHeight, s.CellWidth,
               s.CellHeight);
}

inline QPoint CellCentre(const GameState& s, int32_t x, int32_t y) {
  return QPoint(x * s.CellWidth - s.CellWidth / 2 + s.OriginX, y * s.CellHeight - s.CellHeight / 2 + s.OriginY);
}

// Empties the tile block and its frame, then writes the rows from cell (1, 1): letters a..z are
// the codes 1..26, '.' an empty cell. TilesLeft is set to the number of tiles laid.
inline void LayBoard(GameState& s, const std::vector<std::string>& rows) {
  for (int32_t x = 0; x <= s.Cols + 1; ++x)
    for (int32_t y = 0; y <= s.Rows + 1; ++y) s.Board[x][y] = 0;
  s.TilesLeft = 0;
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      s.Board[x + 1][y + 1] = c == '.' ? 0 : c - 'a' + 1;
      s.TilesLeft += c != '.';
    }
}

// The first rows of the tile block as text, as LayBoard takes it, cut to the given width.
inline std::vector<std::string> BoardText(const GameState& s, int32_t rows, int32_t cols) {
  std::vector<std::string> text;
  for (int32_t y = 1; y <= rows; ++y) {
    std::string row;
    for (int32_t x = 1; x <= cols; ++x) row += s.Board[x][y] == 0 ? '.' : static_cast<char>('a' + s.Board[x][y] - 1);
    text.push_back(row);
  }
  return text;
}

inline int32_t TilesOnBoard(const GameState& s) {
  int32_t n = 0;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) n += s.Board[x][y] != 0;
  return n;
}

// Which cells of the tile block hold a tile: what a shuffle must keep.
inline std::vector<bool> Occupied(const GameState& s) {
  std::vector<bool> occupied;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) occupied.push_back(s.Board[x][y] != 0);
  return occupied;
}

// The number of tiles of each code, 0..26.
inline std::vector<int> CodeCounts(const GameState& s) {
  std::vector<int> counts(27, 0);
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) ++counts[static_cast<size_t>(s.Board[x][y])];
  return counts;
}

// Every variable of the state but the grid, for "nothing else changed".
inline std::vector<int32_t> StateFields(const GameState& s) {
  return {s.Difficulty, s.Level,      s.Cols,      s.Rows,      s.OriginX,    s.OriginY,
          s.CellWidth,  s.CellHeight, s.KindCount, s.TilesLeft, s.TimeBonus,  s.LinkDelay,
          s.Score,      s.PairPoints, s.LinkX1,    s.LinkX2,    s.LinkY1,     s.LinkY2,
          s.FirstX,     s.FirstY,     s.ClickCount, s.LinkKind, s.HasMove ? 1 : 0};
}

// Whether two pictures are equal, naming the first pixel that differs.
inline ::testing::AssertionResult SamePixels(const Canvas& canvas, const Pixels& expected) {
  const Pixels actual = Snapshot(canvas);
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i])
      return ::testing::AssertionFailure()
             << "pixel (" << i % static_cast<size_t>(canvas.Width()) << ", " << i / static_cast<size_t>(canvas.Width())
             << ") is " << int(actual[i]) << ", expected " << int(expected[i]);
  return ::testing::AssertionSuccess();
}

// Every pixel of the cell is the inverse (15 - i) of what it was: the selection mark. Pixels
// in `ignore` (a line drawn over the mark) are not looked at.
inline ::testing::AssertionResult CellInverted(const Canvas& canvas, const Pixels& before, const QRect& cell,
                                               const QRect& ignore = QRect()) {
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (ignore.contains(x, y)) continue;
      const int was = before[static_cast<size_t>(y * canvas.Width() + x)];
      if (canvas.Pixel(x, y) != 15 - was)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(canvas.Pixel(x, y))
                                             << ", was " << was;
    }
  return ::testing::AssertionSuccess();
}

// The hint mark: the outline as it was, and inside it a lattice of inverted pixels, about a
// quarter of them, with every other pixel as it was. Pixels in `ignore` are not looked at.
inline ::testing::AssertionResult CellHatched(const Canvas& canvas, const Pixels& before, const QRect& cell,
                                              const QRect& ignore = QRect()) {
  int inverted = 0, interior = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (ignore.contains(x, y)) continue;
      const int was = before[static_cast<size_t>(y * canvas.Width() + x)];
      const int now = canvas.Pixel(x, y);
      const bool outline = x == cell.left() || x == cell.right() || y == cell.top() || y == cell.bottom();
      if (outline && now != was)
        return ::testing::AssertionFailure() << "outline pixel (" << x << ", " << y << ") changed";
      if (now != was && now != 15 - was)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is neither kept nor inverted";
      interior += !outline;
      inverted += now != was;
    }
  if (inverted * 8 < interior || inverted * 8 > interior * 3)
    return ::testing::AssertionFailure() << inverted << " of " << interior << " interior pixels inverted";
  return ::testing::AssertionSuccess();
}

// Pixels outside the given cells are as they were.
inline ::testing::AssertionResult UnchangedOutside(const Canvas& canvas, const Pixels& before,
                                                   const std::vector<QRect>& cells) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      bool inside = false;
      for (const QRect& cell : cells) inside = inside || cell.contains(x, y);
      if (!inside && canvas.Pixel(x, y) != before[static_cast<size_t>(y * canvas.Width() + x)])
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") changed";
    }
  return ::testing::AssertionSuccess();
}

// The pixels that a 4-pixel link line along this row or column may cover.
inline QRect RowBand(int y) { return QRect(0, y - 2, 640, 4); }
inline QRect ColumnBand(int x) { return QRect(x - 2, 0, 4, 550); }

inline QAction* Command(QWidget& window, const char* name) {
  QAction* action = window.findChild<QAction*>(name);
  EXPECT_NE(action, nullptr) << name;
  return action;
}

// The window on a fresh temporary record file, shown and active so that its function keys work.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : window({dialogs, random, urls, tempDir.filePath("score.ini")}) {}

  void SetUp() override {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  GameState& S() { return window.State(); }
  const Canvas& Picture() { return window.Picture(); }
  void Key(Qt::Key key) { QTest::keyClick(&window, key); }
  // A press of the left button on the board widget at a pixel of the board picture.
  void PressAt(QPoint p) { QTest::mouseClick(window.Image(), Qt::LeftButton, {}, p); }
  void Press(int32_t x, int32_t y) { PressAt(CellCentre(S(), x, y)); }
  QRect Cell(int32_t x, int32_t y) { return CellRect(S(), x, y); }

  // Starts an easy game and lays the rows over its board, at the given level.
  void StartWith(const std::vector<std::string>& rows, int32_t level = 1) {
    Key(Qt::Key_F2);
    S().Level = level;
    LayBoard(S(), rows);
  }

  // The board picture that the current state paints.
  Pixels Painted() {
    Canvas expected(640, 550);
    DrawBoard(expected, S(), faces);
    return Snapshot(expected);
  }

  QTemporaryDir tempDir;
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  MainWindow window;
  TileFaces faces = LoadTileFaces();
};

// The main of every window test program: a QApplication on the platform the environment names.
inline int RunWindowTests(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace tavrel
