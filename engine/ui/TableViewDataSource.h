#pragma once
// What a table view asks of its data source.

namespace engine::ui {

class TableView;
class TableViewCell;

class ITableViewDataSource {
 public:
  virtual ~ITableViewDataSource() = default;
  virtual int RowCount(TableView& table) = 0;
  virtual float RowHeight(TableView& table, int row) = 0;
  // A cell for the row: dequeued (table.DequeueReusableCell) or newly made, then filled.
  // Its object needs a RectTransform; the table parents, places and shows it.
  virtual TableViewCell* CellForRow(TableView& table, int row) = 0;
};

}  // namespace engine::ui
