// The pictures compiled into the program: the tile faces, the pause cover and the icon.
#pragma once

#include <QIcon>
#include <QImage>

#include "view/board_view.h"

namespace tavrel {

// The 27 tile faces as palette canvases: [0] the empty cell, [k] the letter of code k.
TileFaces LoadTileFaces();
// The 640 x 550 cover shown over the board while the game is paused.
QImage PauseCoverImage();
// The program's icon in the sizes a window needs (32, 48 and 64 pixels).
QIcon ProgramIcon();

}  // namespace tavrel
