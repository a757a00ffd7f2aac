// The board as a screen reader sees it: a table of the tile block's cells, each named by its
// letter or as empty with its row and column, with the states selected, hinted and focused.
#include "ui/board_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

#include "play/play.h"
#include "ui/board_widget.h"

namespace tavrel {

namespace {

// Answers a screen reader's queries from the live game state and sends it events when that state
// changes. Qt calls the factory to make one table object for the board widget, and the table makes
// cell objects that hold only a position and ask the table's game for everything else. Positions
// are 0-based here and 1-based in the game, so each crossing adds or subtracts one. The notify
// functions at the end look up the table, compare its size and selection with what was last
// stored, and send events for what differs.
class BoardTable;

// One cell of the tile block: row and column 0-based, as the table interface counts them.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(BoardTable* table, int row, int column) : table_(table), row_(row), column_(column) {}
  bool isValid() const override;
  // A cell has no QObject behind it, so Qt cannot find or free it by object; it lives under the id
  // it gets at registration.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the table cell base matters: with two base classes that base can lie at another
    // address than the object itself, and the caller gets a bare void pointer.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  // Not owned. The table deletes its cells in its destructor, so the pointer holds for as long as
  // a cell exists.
  BoardTable* table_;
  int row_, column_;
};

class BoardTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardTable(BoardWidget* board) : QAccessibleWidget(board, QAccessible::Table) {}
  ~BoardTable() override { Forget(); }

  BoardWidget* Board() const { return static_cast<BoardWidget*>(widget()); }
  const Play* Game() const { return Board()->Reader(); }
  int Rows() const { return Game() ? Game()->State().Rows : 0; }
  int Columns() const { return Game() ? Game()->State().Cols : 0; }

  // The cells are made when first asked for and kept until the table changes its size.
  QAccessibleInterface* Cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= Rows() || column >= Columns()) return nullptr;
    // Row 2, column 3 gives 131. Keys are distinct only up to 64 columns; with 65, row 0 column 64
    // would share key 64 with row 1 column 0.
    const int key = row * 64 + column;
    auto found = cells_.find(key);
    if (found != cells_.end()) return QAccessible::accessibleInterface(*found);
    auto* cell = new CellAccessible(const_cast<BoardTable*>(this), row, column);
    // Registration hands the cell to Qt, which frees it when Forget deletes its id. Only the id is
    // kept here.
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }
  void Forget() {
    for (QAccessible::Id id : cells_) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }
  // The selected cell, as (column, row) 0-based; none is (-1, -1).
  QPoint SelectedCell() const {
    // One arm is a temporary, so the result is one too; the const reference keeps it alive until
    // the function returns.
    const GameState& s = Game() ? Game()->State() : GameState{};
    // A first press at column 3, row 2 gives (2, 1). Callers pass y before x to cellAt, which
    // takes the row first.
    return s.ClickCount == 1 ? QPoint(s.FirstX - 1, s.FirstY - 1) : QPoint(-1, -1);
  }
  // The selected cell that readers were last told of, which becomes this one.
  QPoint ExchangeToldSelection(const QPoint& now) {
    const QPoint before = toldSelection_;
    toldSelection_ = now;
    return before;
  }
  // Whether the size the cells were made for is still the table's.
  bool Resized() {
    // Asking also stores the present size, so a second call straight after returns false. The
    // stored size starts as 0 by 0, so the first call with a dealt board returns true.
    const bool resized = rows_ != Rows() || columns_ != Columns();
    rows_ = Rows();
    columns_ = Columns();
    return resized;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Board()->accessibleName();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return Rows() * Columns(); }
  QAccessibleInterface* child(int index) const override {
    // Children count row by row: with 10 columns, index 23 is row 2, column 3. The test for
    // columns also keeps the division from dividing by zero.
    return Columns() > 0 ? Cell(index / Columns(), index % Columns()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The inverse of child(): row 2, column 3 of 10 columns gives 23. The const_cast is there
    // because tableCellInterface() is not a const method.
    const QAccessibleTableCellInterface* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell && child->parent() == this ? cell->rowIndex() * Columns() + cell->columnIndex() : -1;
  }
  QAccessibleInterface* focusChild() const override {
    const Cursor& cursor = Game() ? Game()->KeyboardCursor() : Cursor{};
    return Board()->hasFocus() && cursor.shown ? Cell(cursor.y - 1, cursor.x - 1) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = Board()->mapFromGlobal(QPoint(x, y));
    if (!Game()) return nullptr;
    const GameState& s = Game()->State();
    // Integer division rounds toward zero, so a point 5 pixels left of the origin would otherwise
    // land in column 0. Points past the right or bottom edge need no test here, as Cell rejects
    // them.
    if (p.x() < s.OriginX || p.y() < s.OriginY || s.CellWidth == 0 || s.CellHeight == 0) return nullptr;
    return Cell((p.y() - s.OriginY) / s.CellHeight, (p.x() - s.OriginX) / s.CellWidth);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override { return Cell(row, column); }
  int selectedCellCount() const override { return selectedCells().size(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    const GameState& s = Game() ? Game()->State() : GameState{};
    if (s.ClickCount != 1) return {};
    return {Cell(s.FirstY - 1, s.FirstX - 1)};
  }
  QString columnDescription(int column) const override { return QString::number(column + 1); }
  QString rowDescription(int row) const override { return QString::number(row + 1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Columns(); }
  int rowCount() const override { return Rows(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // Selection belongs to the game's own presses, so requests from a reader to change it are
  // refused.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Nothing is left to do here: NotifyBoardChanged drops the old cells before it sends the reset.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  mutable QHash<int, QAccessible::Id> cells_;
  int rows_ = 0, columns_ = 0;
  QPoint toldSelection_{-1, -1};
};

// A reader may still hold a cell after the board has shrunk, so the position is checked against
// the present size. Cell never makes one with a negative position.
bool CellAccessible::isValid() const { return table_->Game() != nullptr && row_ < table_->Rows() && column_ < table_->Columns(); }
QWindow* CellAccessible::window() const { return table_->window(); }
QAccessibleInterface* CellAccessible::parent() const { return table_; }
QAccessibleInterface* CellAccessible::table() const { return table_; }

QString CellAccessible::text(QAccessible::Text t) const {
  if (!isValid()) return QString();
  if (t == QAccessible::Name) return QString::fromStdString(table_->Game()->CellName(column_ + 1, row_ + 1));
  // The hint mark is said as a description: readers say nothing of a state for it.
  if (t == QAccessible::Description && table_->Game()->CellHinted(column_ + 1, row_ + 1))
    return QString::fromUtf8(table_->Game()->Text(TextId::Hinted));
  return QString();
}

QRect CellAccessible::rect() const {
  if (!isValid()) return QRect();
  const PixelRect r = CellBounds(table_->Game()->State(), column_ + 1, row_ + 1);
  // Only the corner is mapped to the screen; the size is the plain difference of the edges, so
  // right and bottom lie just outside the cell.
  return QRect(table_->Board()->mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top));
}

bool CellAccessible::isSelected() const { return isValid() && table_->Game()->CellSelected(column_ + 1, row_ + 1); }

QAccessible::State CellAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  const Play& game = *table_->Game();
  const Cursor& cursor = game.KeyboardCursor();
  state.selectable = true;
  state.focusable = true;
  state.selected = game.CellSelected(column_ + 1, row_ + 1);
  // The same conditions as in BoardTable::focusChild, so that the table and the cell agree on
  // where the focus is.
  state.focused = table_->Board()->hasFocus() && cursor.shown && cursor.x == column_ + 1 && cursor.y == row_ + 1;
  return state;
}

QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
  // Qt passes the class name from the meta-object, namespace included, so renaming or moving the
  // widget class means changing this string. A null result leaves the object to other factories.
  if (className == QLatin1String("tavrel::BoardWidget") && object && object->isWidgetType())
    return new BoardTable(static_cast<BoardWidget*>(object));
  return nullptr;
}

BoardTable* TableOf(BoardWidget* board) {
  // With no assistive client active this returns early, so no table is built and both notify
  // functions do nothing.
  if (!QAccessible::isActive()) return nullptr;
  return dynamic_cast<BoardTable*>(QAccessible::queryAccessibleInterface(board));
}

// The cell that lost the selection and the one that took it say so, each once: readers speak
// "selected" or "not selected" for the cell under the cursor.
void NotifySelection(BoardTable* table) {
  const QPoint now = table->SelectedCell();
  const QPoint before = table->ExchangeToldSelection(now);
  if (now == before) return;
  // No selection is (-1, -1), for which cellAt returns null. A first selection therefore sends
  // only the add, and a cleared one only the removal.
  if (QAccessibleInterface* cell = table->cellAt(before.y(), before.x())) {
    QAccessibleEvent removed(cell, QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&removed);
  }
  if (QAccessibleInterface* cell = table->cellAt(now.y(), now.x())) {
    QAccessibleEvent added(cell, QAccessible::SelectionAdd);
    QAccessible::updateAccessibility(&added);
  }
}

}  // namespace

// Has to run before the board's interface is first asked for, since Qt keeps the interface it made
// for an object.
void InstallBoardAccessibility() { QAccessible::installFactory(BoardFactory); }

void NotifyBoardChanged(BoardWidget* board) {
  BoardTable* table = TableOf(board);
  if (!table) return;
  if (table->Resized()) {
    // The old cells go before the reset is sent, so a reader that queries in answer to it gets
    // cells of the new size.
    table->Forget();
    QAccessibleTableModelChangeEvent reset(board, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    // The selection is recorded without an event. Otherwise the next change would report a removal
    // at a position remembered from the old table.
    table->ExchangeToldSelection(table->SelectedCell());
    return;
  }
  QAccessibleEvent changed(board, QAccessible::VisibleDataChanged);
  QAccessible::updateAccessibility(&changed);
  NotifySelection(table);
}

void NotifyCursor(BoardWidget* board, const Cursor& cursor) {
  BoardTable* table = TableOf(board);
  // While another widget has the focus, a cursor move stays silent, as a focus event would draw
  // the reader to the board.
  if (!table || !cursor.shown || !board->hasFocus()) return;
  if (table->Resized()) table->Forget();
  if (QAccessibleInterface* cell = table->cellAt(cursor.y - 1, cursor.x - 1)) {
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace tavrel
