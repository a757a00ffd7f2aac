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

#include "tests/play/board_pictures.h"
#include "tests/ui/scripted_seams.h"
#include "ui/board_widget.h"
#include "ui/main_window.h"
#include "ui/tile_faces.h"
#include "view/board_view.h"

namespace tavrel {

inline QRect CellRect(const GameState& s, int32_t x, int32_t y) {
  return QRect(s.OriginX + (x - 1) * s.CellWidth, s.OriginY + (y - 1) * s.CellHeight, s.CellWidth,
               s.CellHeight);
}

inline QPoint CellCentre(const GameState& s, int32_t x, int32_t y) {
  return QPoint(x * s.CellWidth - s.CellWidth / 2 + s.OriginX, y * s.CellHeight - s.CellHeight / 2 + s.OriginY);
}

inline Area ToArea(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The pixel checks of the board picture, for cells given as the window's rectangles.
inline ::testing::AssertionResult CellInverted(const Canvas& canvas, const Pixels& before, const QRect& cell,
                                               const QRect& ignore = QRect()) {
  return CellInverted(canvas, before, ToArea(cell), ToArea(ignore));
}
inline ::testing::AssertionResult CellHatched(const Canvas& canvas, const Pixels& before, const QRect& cell,
                                              const QRect& ignore = QRect()) {
  return CellHatched(canvas, before, ToArea(cell), ToArea(ignore));
}
inline ::testing::AssertionResult UnchangedOutside(const Canvas& canvas, const Pixels& before,
                                                   const std::vector<QRect>& cells) {
  std::vector<Area> areas;
  for (const QRect& cell : cells) areas.push_back(ToArea(cell));
  return UnchangedOutside(canvas, before, areas);
}

// The pixels that a 4-pixel link line along this row or column may cover.
inline QRect RowBand(int y) { return QRect(0, y - 2, 640, 4); }
inline QRect ColumnBand(int x) { return QRect(x - 2, 0, 4, 550); }

inline QAction* Command(QWidget& window, const char* name) {
  QAction* action = window.findChild<QAction*>(name);
  EXPECT_NE(action, nullptr) << name;
  return action;
}

// The game's steps go on from the event loop once they have let the waiting events in, paused or
// opened a box: the loop runs until the game has come to rest, as it would while the player looks.
inline void UntilAtRest(MainWindow& window) {
  EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.Game().Removing() && !window.Game().Waiting(); }))
      << "the game did not come to rest";
}

// The window on a fresh temporary record file, shown and active so that its function keys work.
class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(Language language = Language::Chinese)
      : window({dialogs, random, urls, tempDir.filePath("score.ini"), nullptr, language}) {}

  void SetUp() override {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  GameState& S() { return window.State(); }
  const Canvas& Picture() { return window.Picture(); }
  void Key(Qt::Key key) {
    QTest::keyClick(&window, key);
    UntilAtRest(window);
  }
  // A press of the left button on the board widget at a pixel of the board picture.
  void PressAt(QPoint p) {
    QTest::mouseClick(window.Image(), Qt::LeftButton, {}, p);
    UntilAtRest(window);
  }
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
