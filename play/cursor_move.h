// The keyboard's moves of the cursor over the tile block.
#pragma once

namespace tavrel {

// Where the arrow keys and Home, End, Page Up and Page Down take the keyboard's cursor.
enum class CursorMove { Left, Right, Up, Down, RowStart, RowEnd, ColumnStart, ColumnEnd };

}  // namespace tavrel
