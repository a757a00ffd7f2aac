// The board as a screen reader sees it: a table of the tile block's cells, each named by its
// letter or as empty with its row and column, with the states selected, hinted and focused.
#pragma once

#include "play/front_end.h"

namespace tavrel {

class BoardWidget;
class Play;

// Makes the board widgets readable as tables; the program installs it once.
void InstallBoardAccessibility();
// The board and its cells have changed: the names and the table's size are read anew, and a
// cell that took or lost the selection says so.
void NotifyBoardChanged(BoardWidget* board);
// The keyboard's cursor moved: its cell takes the focus a screen reader follows.
void NotifyCursor(BoardWidget* board, const Cursor& cursor);

}  // namespace tavrel
