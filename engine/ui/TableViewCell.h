#pragma once
// A row of a table view. Cells with the same reuse identifier share one pool: a cell whose row
// scrolls out of view waits there for the data source to dequeue it for another row. The
// newest cell of a pool may wait active (its components still get their frame callbacks);
// the others are deactivated.

#include <string>

#include "engine/objects/Component.h"

namespace engine::ui {

class RectTransform;

class TableViewCell : public Component {
 public:
  TableViewCell() { SetUiKind(kUiTableCell); }
  std::string reuseIdentifier;
  // The row it shows; -1 while it waits in the pool.
  int row() const { return row_; }
  // Waiting in the pool: not drawn and not hit, even while its object is still active.
  bool pooled() const { return pooled_; }

 private:
  friend class TableView;
  int row_ = -1;
  bool pooled_ = false;
  RectTransform* rect_ = nullptr;  // found at its first placing
  bool rectLooked_ = false;
};

}  // namespace engine::ui
