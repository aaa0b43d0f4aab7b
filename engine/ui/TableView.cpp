/*
 * Shows a long list with cells for just the rows in view and one more below. ReloadData asks the
 * data source for row heights and turns them into running tops; Refresh finds the rows in view
 * from the scroll position, recycles the cells of rows that left and asks the source for those
 * that came in. Scrolling, a changed viewport height and a reload all end in Refresh. Rows first_
 * to last_ match the slots of visible_ one to one, and a row without a cell keeps an empty slot.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

void TableView::Awake() { Setup(); }

void TableView::Setup() {
  // Callable from several entry points, so the table can be used before Awake; without a game
  // object it does nothing and can run later.
  if (setUp_ || !gameObject()) return;
  setUp_ = true;
  ScrollRect* sr = GetComponent<ScrollRect>();
  if (!sr) sr = gameObject()->AddComponent<ScrollRect>();
  sr->horizontal = false;
  scroll_ = sr;
  RectTransform* content = sr->content();
  if (!content) {
    RectTransform* view = sr->viewport();
    if (!view) {
      Log::Error("TableView: its object needs a RectTransform");
      return;
    }
    auto* made = GameObject::Create("Content", view, std::make_unique<RectTransform>());
    content = static_cast<RectTransform*>(made->transform());
    sr->SetContent(content);
  }
  // Anchored and pivoted at the top, the content grows downwards and its anchored y equals the
  // distance scrolled.
  content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  content->SetPivot({0.5f, 1.0f});
  content->SetSizeDelta({0.0f, content->sizeDelta().y});
  sr->onValueChanged.Subscribe([this](glm::vec2) { Refresh(false); }, LifetimeToken());
}

RectTransform* TableView::content() const {
  ScrollRect* sr = scroll_.Get();
  return sr ? sr->content() : nullptr;
}

void TableView::SetDataSource(ITableViewDataSource* source) {
  Setup();
  source_ = source;
  sourceTracked_ = false;
  sourceLife_.reset();
  // A source that is also an Object is watched through its lifetime token, so dataSource() gives
  // null once it is gone. Another kind of source has to outlive its use here or be replaced first.
  if (auto* object = dynamic_cast<Object*>(source)) {
    sourceLife_ = object->LifetimeToken();
    sourceTracked_ = true;
  }
  ReloadData();
}

ITableViewDataSource* TableView::dataSource() const {
  if (sourceTracked_ && sourceLife_.expired()) return nullptr;
  return source_;
}

float TableView::ViewportHeight() const {
  ScrollRect* sr = scroll_.Get();
  RectTransform* view = sr ? sr->viewport() : nullptr;
  return view ? std::max(view->rect().height, 0.0f) : 0.0f;
}

float TableView::RowTop(int row) const {
  if (tops_.empty()) return 0.0f;
  // tops_ has one entry more than there are rows: heights 20, 30, 50 give 0, 20, 50, 100. A row
  // past the end therefore gives the total height.
  return tops_[std::size_t(std::clamp(row, 0, int(tops_.size()) - 1))];
}

float TableView::scrollableHeight() const {
  float total = tops_.empty() ? 0.0f : tops_.back();
  return std::max(0.0f, total - ViewportHeight());
}

float TableView::scrollY() const {
  RectTransform* c = content();
  return c ? c->anchoredPosition().y : 0.0f;
}

void TableView::SetScrollY(float y) {
  Setup();
  ScrollRect* sr = scroll_.Get();
  RectTransform* c = sr ? sr->content() : nullptr;
  RectTransform* view = sr ? sr->viewport() : nullptr;
  if (!c || !view || !std::isfinite(y)) return;
  float h = std::max(view->rect().height, 0.0f);
  float total = tops_.empty() ? 0.0f : tops_.back();
  // With 300 of rows in a viewport of 100, y stops at 200, so ScrollToRow cannot bring the last
  // rows to the top.
  y = std::clamp(y, 0.0f, std::max(0.0f, total - h));
  sr->StopMovement();
  glm::vec2 p = c->anchoredPosition();
  if (p.y != y) c->SetAnchoredPosition({p.x, y});
  Refresh(false, c, y, h);
}

void TableView::ScrollToRow(int row) {
  if (heights_.empty()) return;
  SetScrollY(RowTop(std::clamp(row, 0, RowCount() - 1)));
}

TableViewCell* TableView::CellForRow(int row) const {
  // The size check matters while Refresh is still filling visible_.
  if (row < first_ || row > last_ || std::size_t(row - first_) >= visible_.size()) return nullptr;
  return visible_[std::size_t(row - first_)].Get();
}

std::size_t TableView::VisibleCellCount() const {
  std::size_t n = 0;
  for (auto& h : visible_)
    if (h.Get()) ++n;
  return n;
}

namespace {
// Identifiers are short; a plain loop beats a library compare call here.
bool SameId(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

TableView::Pool& TableView::PoolFor(std::string_view reuseIdentifier) {
  for (Pool& p : pools_)
    if (SameId(p.reuseIdentifier, reuseIdentifier)) return p;
  pools_.push_back({std::string(reuseIdentifier), {}});
  return pools_.back();
}

TableViewCell* TableView::DequeueReusableCell(std::string_view reuseIdentifier) {
  for (Pool& p : pools_) {
    if (!SameId(p.reuseIdentifier, reuseIdentifier)) continue;
    while (!p.cells.empty()) {
      // Taken from the back, where the newest cell is, the one Refresh leaves active. The handle
      // is parked in dequeued_ for MakeCell to pick up; dead cells and those no longer pooled are
      // dropped on the way.
      dequeued_ = std::move(p.cells.back());
      p.cells.pop_back();
      TableViewCell* cell = dequeued_.Get();
      if (cell && cell->pooled_) {
        cell->pooled_ = false;
        Transform::UiChanged();
        return cell;
      }
    }
  }
  return nullptr;
}

void TableView::ReloadData() {
  Setup();
  ITableViewDataSource* source = dataSource();
  int n = 0;
  if (source) {
    try {
      n = std::max(0, source->RowCount(*this));
    } catch (...) {
      Log::CurrentException();
    }
  }
  // Without a source, or when RowCount throws, n is 0 and the table empties; tops_ still gets its
  // single 0, which back() below relies on.
  heights_.assign(std::size_t(n), 0.0f);
  tops_.assign(std::size_t(n) + 1, 0.0f);
  for (int r = 0; r < n; ++r) {
    float h = 0.0f;
    try {
      h = source->RowHeight(*this, r);
    } catch (...) {
      Log::CurrentException();
    }
    // A height that is NaN, infinite or negative, or whose call threw, counts as 0, so tops_ never
    // decreases and can be searched.
    heights_[std::size_t(r)] = std::isfinite(h) && h > 0.0f ? h : 0.0f;
    tops_[std::size_t(r) + 1] = tops_[std::size_t(r)] + heights_[std::size_t(r)];
  }
  if (RectTransform* c = content()) {
    c->SetSizeDelta({c->sizeDelta().x, tops_.back()});
    // Keep the place in the list where it still fits.
    glm::vec2 p = c->anchoredPosition();
    c->SetAnchoredPosition({p.x, std::clamp(p.y, 0.0f, scrollableHeight())});
  }
  Refresh(true);
}

void TableView::LateUpdate() {
  float h = ViewportHeight();
  // Catches a resized viewport. Refresh stores the new height, so this fires once per change.
  if (h != lastViewportHeight_) Refresh(false);
}

void TableView::OnDestroy() {
  pools_.clear();
  visible_.clear();
  leaving_.clear();
}

void TableView::Recycle(Handle<TableViewCell>&& slot) {
  TableViewCell* cell = slot.Get();
  if (!cell) return;
  cell->row_ = -1;
  // The cell stays active for now: if the same Refresh dequeues it again, it is never switched off
  // and on.
  cell->pooled_ = true;
  Transform::UiChanged();
  leaving_.push_back(cell);
  PoolFor(cell->reuseIdentifier).cells.push_back(std::move(slot));
}

void TableView::Place(TableViewCell* cell, int row) {
  if (cell->pooled_) {
    // Handed back without being dequeued: it leaves its pool.
    cell->pooled_ = false;
    Transform::UiChanged();
    auto& cells = PoolFor(cell->reuseIdentifier).cells;
    // Left in the pool, the cell could be handed out for a second row while it shows this one.
    std::erase_if(cells, [cell](const Handle<TableViewCell>& h) { return !h.Get() || h.Get() == cell; });
  }
  cell->row_ = row;
  GameObject* go = cell->gameObject();
  if (!cell->rectLooked_) {
    cell->rect_ = dynamic_cast<RectTransform*>(cell->transform());
    cell->rectLooked_ = true;
  }
  if (RectTransform* rt = cell->rect_) {
    // Refresh sets placingIn_ for its duration to spare a content lookup per cell.
    RectTransform* c = placingIn_ ? placingIn_ : content();
    if (c && rt->parent() != c) rt->SetParent(c, false);
    constexpr glm::vec2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f}, kTopCentre{0.5f, 1.0f};
    if (rt->anchorMin() != kTopLeft || rt->anchorMax() != kTopRight) rt->SetAnchors(kTopLeft, kTopRight);
    if (rt->pivot() != kTopCentre) rt->SetPivot(kTopCentre);
    // The anchors span the content's width, so a width delta of 0 fills it. With tops 0, 20, 50,
    // row 2 is placed at y = -50.
    rt->SetSizeDelta({0.0f, heights_[std::size_t(row)]});
    rt->SetAnchoredPosition({0.0f, -tops_[std::size_t(row)]});
  } else {
    Log::Error("TableView: a cell needs a RectTransform");
  }
  if (!go->activeSelf()) go->SetActive(true);
}

Handle<TableViewCell> TableView::MakeCell(int r) {
  TableViewCell* cell = nullptr;
  try {
    cell = dataSource()->CellForRow(*this, r);
  } catch (...) {
    Log::CurrentException();
  }
  if (!cell || cell->IsDestroyed()) {
    Log::Errorf("TableView: no cell for row {}", r);
    return {};
  }
  // One cell cannot fill two slots. The row stays blank, and is asked for again only after it has
  // left and come back or on a reload.
  if (cell->row_ != -1 && cell->row_ != r && CellForRow(cell->row_) == cell) {
    Log::Errorf("TableView: the cell given for row {} already shows row {}", r, cell->row_);
    return {};
  }
  Place(cell, r);
  if (dequeued_.Get() == cell) return std::move(dequeued_);
  return cell;
}

int TableView::FirstRowAt(float top) const {
  // The first row whose bottom lies below `top`. Scrolling moves a few rows at a time, so a
  // short walk from the last answer usually finds it; a jump falls back to a search.
  int n = RowCount();
  int r = std::clamp(first_, 0, n - 1);
  for (int steps = 0; steps < 8; ++steps) {
    if (r + 1 < n && tops_[std::size_t(r) + 1] <= top)
      ++r;
    else if (r > 0 && tops_[std::size_t(r)] > top)
      --r;
    else
      return r;
  }
  // Skips the leading 0, so the index found is that of a row's bottom; a top beyond the total is
  // clamped to the last row.
  int found = int(std::upper_bound(tops_.begin() + 1, tops_.end(), top) - (tops_.begin() + 1));
  return std::clamp(found, 0, n - 1);
}

void TableView::Refresh(bool force) {
  RectTransform* c = content();
  Refresh(force, c, c ? c->anchoredPosition().y : 0.0f, ViewportHeight());
}

void TableView::Refresh(bool force, RectTransform* c, float y, float h) {
  placingIn_ = c;
  // Clears placingIn_ on every way out, early returns and exceptions included.
  struct Done {
    RectTransform*& placing;
    ~Done() { placing = nullptr; }
  } done{placingIn_};
  ITableViewDataSource* source = dataSource();
  lastViewportHeight_ = h;
  int n = RowCount();
  int first = 0, last = -1;
  if (c && source && n > 0) {
    // Pulled down past the start, y is negative; top then stays at 0 while bottom still follows y.
    // With tops 0, 20, 50, 100, y = 10 and h = 40, rows 0 and 1 are in view and row 2 is added as
    // the spare.
    float top = std::max(y, 0.0f), bottom = std::max(y + h, top);
    first = FirstRowAt(top);
    // The last row whose top lies above `bottom`, walked from the last answer.
    last = std::clamp(last_ - 1, first, n - 1);
    while (last > first && tops_[std::size_t(last)] >= bottom) --last;
    while (last + 1 < n && tops_[std::size_t(last) + 1] < bottom) ++last;
    last = std::min(last + 1, n - 1);  // one more below, ready as it scrolls in
  }
  if (!force && first == first_ && last == last_) return;

  // Rows that left give their cells back; a jump or a reload gives back all of them.
  auto recycle = [this](Handle<TableViewCell>& slot) { Recycle(std::move(slot)); };
  // Cells are given back before new rows are asked for, so the source can dequeue them at once.
  // With no rows or no source, last is -1 and everything shown is given back here.
  if (force || last < first_ || first > last_) {
    for (auto& slot : visible_) recycle(slot);
    visible_.clear();
    first_ = first;
    // An empty range just before first, from which the last loop fills in the rows.
    last_ = first - 1;
  } else {
    for (; first_ < first; ++first_) {
      recycle(visible_.front());
      visible_.pop_front();
    }
    for (; last_ > last; --last_) {
      recycle(visible_.back());
      visible_.pop_back();
    }
  }
  // Then the rows that came into view are asked for, above and below.
  while (first_ > first) {
    // first_ moves only after the slot is in, so CellForRow still answers correctly while the
    // source is being asked.
    visible_.push_front(MakeCell(first_ - 1));
    --first_;
  }
  while (last_ < last) {
    visible_.push_back(MakeCell(last_ + 1));
    ++last_;
  }

  // Cells that left and were not taken again wait in their pools. The newest of each pool
  // stays active (neither drawn nor hit while pooled), so a list scrolled row by row does not
  // switch a cell off and on for every row; the others are deactivated.
  if (leaving_.empty()) return;
  leaving_.clear();
  for (Pool& p : pools_) {
    // Stops short of the back: of three pooled cells, 0 and 1 are switched off and 2, the next to
    // be dequeued, stays on.
    for (std::size_t i = 0; i + 1 < p.cells.size(); ++i)
      if (TableViewCell* cell = p.cells[i].Get(); cell && cell->pooled_ && cell->gameObject()->activeSelf())
        cell->gameObject()->SetActive(false);
  }
}

}  // namespace engine::ui
