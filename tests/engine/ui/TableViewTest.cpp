/*
 * Tests which rows a table view gives cells to, how it reuses those cells while scrolling, and
 * where its scroll position ends up. The table asks its data source, Rows, for the row count, the
 * heights and a cell for each row it needs. Rows tries the table's pool first and builds a cell
 * only when the pool has none, so its built counter measures the reuse. The fixture makes a masked
 * 300 x 300 table without a source; each test sets up rows and then hands them over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class Rows : public ITableViewDataSource {
 public:
  int count = 1000;
  std::function<float(int)> height = [](int) { return 100.0f; };
  int built = 0;
  bool giveNothing = false;

  int RowCount(TableView&) override { return count; }
  float RowHeight(TableView&, int row) override { return height(row); }
  TableViewCell* CellForRow(TableView& table, int row) override {
    if (giveNothing) return nullptr;
    TableViewCell* cell = table.DequeueReusableCell("row");
    if (!cell) {
      ++built;
      // The cell is made without a parent; the table puts it under its content.
      auto* o = GameObject::Create("Cell", nullptr, std::make_unique<RectTransform>());
      cell = o->AddComponent<TableViewCell>();
      // This has to equal the name asked for above, or the cell would not be found again once
      // pooled.
      cell->reuseIdentifier = "row";
      o->AddComponent<Text>();
    }
    // Set for reused cells too, since they still carry the text of their former row.
    cell->GetComponent<Text>()->SetText("Row " + std::to_string(row));
    return cell;
  }
};

}  // namespace

class TableViewTest : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    auto* o = MakeImage("Table", nullptr, {0.5f, 0.5f}, {300, 300});
    o->AddComponent<Mask>();
    table = o->AddComponent<TableView>();
  }
  // Both ends of the range are included, hence the one added: (0, 3) is four rows.
  int RowsShown() const {
    auto [first, last] = table->VisibleRowRange();
    return last - first + 1;
  }
  TableView* table = nullptr;
  Rows rows;
};

TEST_F(TableViewTest, LoadsTheRowsInViewPlusOneWhenGivenItsDataSource) {
  table->SetDataSource(&rows);
  EXPECT_EQ(table->VisibleRowRange(), std::make_pair(0, 3));  // three rows fill the 300-high view
  EXPECT_EQ(table->VisibleCellCount(), 4u);
  EXPECT_EQ(rows.built, 4);
  TableViewCell* third = table->CellForRow(2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->row(), 2);
  EXPECT_EQ(third->GetComponent<Text>()->text(), "Row 2");
  EXPECT_EQ(Rt(third->gameObject())->anchoredPosition(), glm::vec2(0, -200));
  EXPECT_EQ(Rt(third->gameObject())->size(), glm::vec2(300, 100));
  EXPECT_EQ(table->content()->size().y, 100000);
}

TEST_F(TableViewTest, ReusesCellsAsRowsLeaveTheView) {
  table->SetDataSource(&rows);
  std::set<TableViewCell*> seen;
  // Steps of 37 against rows of 100 stop at many different offsets, on row edges as well as
  // between them.
  for (float y = 0; y <= table->scrollableHeight(); y += 37) {
    table->SetScrollY(y);
    auto [first, last] = table->VisibleRowRange();
    bool partial = std::fmod(y, 100.0f) != 0;
    int inView = partial ? 4 : 3;
    // At y = 37 rows 0 to 3 are in view and row 4 is spare, five in all; at y = 3700 only three
    // rows and a spare. Near the end the count is cut to the rows left: at y = 99678 the first is
    // 996, so four.
    EXPECT_EQ(RowsShown(), std::min(inView + 1, 1000 - first)) << y;
    EXPECT_EQ(table->VisibleCellCount(), std::size_t(RowsShown()));
    for (int r = first; r <= last; ++r) {
      TableViewCell* cell = table->CellForRow(r);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->row(), r);
      seen.insert(cell);
    }
  }
  // No position needs more than five cells at once, so five serve all thousand rows.
  EXPECT_LE(rows.built, 5);
  EXPECT_EQ(int(seen.size()), rows.built);
  // At the end there is no row below the last.
  table->SetScrollY(1e9f);
  EXPECT_FLOAT_EQ(table->scrollY(), 100000 - 300);
  EXPECT_EQ(table->VisibleRowRange(), std::make_pair(997, 999));
}

TEST_F(TableViewTest, ScrollsToARowAndReloads) {
  // Each pair of rows is 150 high. Rows 0 to 500 are 250 pairs and one short row, which puts the
  // top of row 501 at 37535.
  rows.height = [](int row) { return row % 2 == 0 ? 35.0f : 115.0f; };
  table->SetDataSource(&rows);
  table->ScrollToRow(501);  // its top: 250 pairs of rows, then one short row
  EXPECT_FLOAT_EQ(table->scrollY(), 250 * 150 + 35);
  EXPECT_EQ(table->VisibleRowRange().first, 501);
  EXPECT_EQ(Rt(table->CellForRow(502)->gameObject())->anchoredPosition().y, -(250 * 150 + 150));

  // Fewer rows: the scroll position comes back into range; spare cells are hidden, not lost.
  int built = rows.built;
  // Two rows are 150 high together, less than the 300 of the view, so the only valid scroll
  // position is 0.
  rows.count = 2;
  table->ReloadData();
  EXPECT_FLOAT_EQ(table->scrollY(), 0);
  EXPECT_EQ(table->VisibleRowRange(), std::make_pair(0, 1));
  EXPECT_EQ(rows.built, built);
  int inactive = 0, waiting = 0;
  for (Transform* t : table->content()->Children()) {
    inactive += t->gameObject()->activeSelf() ? 0 : 1;
    waiting += t->gameObject()->GetComponent<TableViewCell>()->pooled() ? 1 : 0;
  }
  // Two cells show the two rows, and every other cell built waits in the pool.
  EXPECT_EQ(waiting, built - 2);
  EXPECT_EQ(inactive, built - 3);  // the newest waits active, neither drawn nor hit

  rows.count = 0;
  table->ReloadData();
  EXPECT_EQ(table->VisibleCellCount(), 0u);
  table->ScrollToRow(3);  // nothing to scroll to
}

TEST_F(TableViewTest, ADragThroughTheEventSystemScrollsIt) {
  table->SetDataSource(&rows);
  Down({370, 480});
  Move({370, 500});
  // The drag begins with the first move, at 500, so the 20 px before it do not count: 750 - 500 =
  // 250, which is halfway down row 2.
  Move({370, 750});  // the content follows 250 px past where the drag began
  EXPECT_NEAR(table->scrollY(), 250, 1e-3);
  EXPECT_EQ(table->VisibleRowRange().first, 2);
  Up({370, 750});
  EXPECT_LE(rows.built, 5);
}

TEST_F(TableViewTest, SurvivesADataSourceThatGivesNoCell) {
  rows.giveNothing = true;
  table->SetDataSource(&rows);
  EXPECT_EQ(table->VisibleCellCount(), 0u);
  // A row without a cell is logged and passed over; the table carries on with nothing to show.
  EXPECT_FALSE(logged.empty());
  table->SetDataSource(nullptr);
  EXPECT_EQ(table->RowCount(), 0);
}
