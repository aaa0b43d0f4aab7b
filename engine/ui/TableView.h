#pragma once
// A vertical list of many rows that holds cells only for the rows in view plus one, reusing a
// cell as its row scrolls away. It sits on an object with a ScrollRect (made when missing,
// with the object as viewport and a "Content" child); rows are laid top down in the content.
// Rows load when the data source is set and on ReloadData.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"

namespace engine::ui {

class RectTransform;
class ScrollRect;

class TableView : public Component {
 public:
  // The data source must outlive the table or be cleared first; one that is an engine object
  // is dropped when it is destroyed. Setting it loads the rows.
  void SetDataSource(ITableViewDataSource* source);
  ITableViewDataSource* dataSource() const;

  // Asks the data source again for the row count and heights and rebuilds the visible cells;
  // the scroll position is kept where it still fits.
  void ReloadData();
  // A pooled cell of that identifier, or null when none waits.
  TableViewCell* DequeueReusableCell(std::string_view reuseIdentifier);

  int RowCount() const { return int(heights_.size()); }
  // The visible row's cell, or null.
  TableViewCell* CellForRow(int row) const;
  // First and last row holding a cell (the rows in view plus one); (0, -1) when none.
  std::pair<int, int> VisibleRowRange() const { return {first_, last_}; }
  std::size_t VisibleCellCount() const;
  // Top of a row, from the top of the content.
  float RowTop(int row) const;

  // Pixels scrolled from the top; clamped to 0..scrollableHeight when set.
  float scrollY() const;
  void SetScrollY(float y);
  float scrollableHeight() const;
  // Puts the row's top at the top of the view (as far as the content allows).
  void ScrollToRow(int row);

  ScrollRect* scrollRect() const { return scroll_.Get(); }
  RectTransform* content() const;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Pool {
    std::string reuseIdentifier;
    std::vector<Handle<TableViewCell>> cells;
  };
  void Setup();
  Pool& PoolFor(std::string_view reuseIdentifier);
  int FirstRowAt(float top) const;
  void Refresh(bool force);
  void Refresh(bool force, RectTransform* content, float scrollY, float viewportHeight);
  Handle<TableViewCell> MakeCell(int row);
  void Recycle(Handle<TableViewCell>&& slot);
  void Place(TableViewCell* cell, int row);
  float ViewportHeight() const;

  ITableViewDataSource* source_ = nullptr;
  std::weak_ptr<const void> sourceLife_;
  bool sourceTracked_ = false;
  bool setUp_ = false;
  Handle<ScrollRect> scroll_;
  std::vector<float> heights_;
  std::vector<float> tops_;  // heights_.size() + 1 entries
  int first_ = 0, last_ = -1;
  std::deque<Handle<TableViewCell>> visible_;  // rows first_..last_
  std::vector<Pool> pools_;
  std::vector<TableViewCell*> leaving_;  // recycled this refresh, hidden at its end
  Handle<TableViewCell> dequeued_;  // the last cell handed out, so its handle moves instead of being remade
  float lastViewportHeight_ = -1.0f;
  RectTransform* placingIn_ = nullptr;  // the content, while a refresh places cells
};

}  // namespace engine::ui
