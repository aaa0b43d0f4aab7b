// A 10,000-row list scrolled from its top to its end through a table view (cells for the rows
// in view plus one, reused), against building a cell for every row up front as a plain list
// would. Scrolling end to end should cost at most a tenth of building every row. The scroll
// moves by the argument's pixels a step: half a row (a quick fling's frame) or a whole row.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kRows = 10000;
constexpr float kRowHeight = 100.0f;

RectTransform* Rt(GameObject* o) { return static_cast<RectTransform*>(o->transform()); }

// A row: a background image with a label, the cell keeping its parts as the game's cells do.
class RowCell : public TableViewCell {
 public:
  Text* label = nullptr;
};

void Fill(RowCell* cell, int row) { cell->label->SetText("Row " + std::to_string(row)); }

RowCell* BuildCell(int row) {
  auto* o = GameObject::Create("Cell", nullptr, std::make_unique<RectTransform>());
  auto* cell = o->AddComponent<RowCell>();
  cell->reuseIdentifier = "row";
  o->AddComponent<Image>();
  auto* label = GameObject::Create("Label", o->transform(), std::make_unique<RectTransform>());
  Rt(label)->SetAnchors({0, 0}, {1, 1});
  Rt(label)->SetSizeDelta({-20, 0});
  cell->label = label->AddComponent<Text>();
  Fill(cell, row);
  return cell;
}

class Rows : public ITableViewDataSource {
 public:
  int RowCount(TableView&) override { return kRows; }
  float RowHeight(TableView&, int) override { return kRowHeight; }
  TableViewCell* CellForRow(TableView& table, int row) override {
    auto* cell = static_cast<RowCell*>(table.DequeueReusableCell("row"));
    if (!cell) {
      ++built;
      return BuildCell(row);
    }
    Fill(cell, row);
    return cell;
  }
  int built = 0;
};

// A full-screen list: a canvas, and a masked view the height of the screen.
GameObject* MakeView() {
  Log::SetEcho(false);
  Engine::Reset();
  Screen::Reset();
  auto* canvasObject = GameObject::Create("Canvas", nullptr, std::make_unique<RectTransform>());
  canvasObject->AddComponent<Canvas>();
  auto* view = GameObject::Create("List", canvasObject->transform(), std::make_unique<RectTransform>());
  Rt(view)->SetAnchors({0, 0}, {1, 1});
  Rt(view)->SetSizeDelta({0, 0});
  view->AddComponent<Image>();
  view->AddComponent<Mask>();
  return view;
}

void BM_TableViewScrollEndToEnd(benchmark::State& state) {
  bench_world::BenchWorld world("table-view-scroll-end-to-end");
  int built = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* view = MakeView();
    Rows rows;
    state.ResumeTiming();

    auto* table = view->AddComponent<TableView>();
    table->SetDataSource(&rows);
    float end = table->scrollableHeight(), step = float(state.range(0));
    for (float y = 0; y < end; y += step) table->SetScrollY(y);
    table->SetScrollY(end);
    benchmark::DoNotOptimize(table->VisibleCellCount());
    built = rows.built;

    state.PauseTiming();
    Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["cellsBuilt"] = built;
}
BENCHMARK(BM_TableViewScrollEndToEnd)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_BuildCellForEveryRow(benchmark::State& state) {
  bench_world::BenchWorld world("build-cell-for-every-row");
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* view = MakeView();
    auto* content = GameObject::Create("Content", view->transform(), std::make_unique<RectTransform>());
    RectTransform* c = Rt(content);
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, kRows * kRowHeight});
    state.ResumeTiming();

    for (int row = 0; row < kRows; ++row) {
      TableViewCell* cell = BuildCell(row);
      auto* rt = Rt(cell->gameObject());
      rt->SetParent(c, false);
      rt->SetAnchors({0, 1}, {1, 1});
      rt->SetPivot({0.5f, 1});
      rt->SetSizeDelta({0, kRowHeight});
      rt->SetAnchoredPosition({0, -row * kRowHeight});
    }
    benchmark::DoNotOptimize(c->ChildCount());

    state.PauseTiming();
    Engine::Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildCellForEveryRow)->Unit(benchmark::kMillisecond);

}  // namespace
