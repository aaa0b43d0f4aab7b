// The data-table loader over any table text: the 41 sections handed to fresh receivers, the
// same text read as the initial game state, and each cell through the cell readers. A bad
// text may be refused only with the loaders' documented errors: MetaDataError for the data
// tables, engine::FormatError for the game state and the cell readers.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/objects/Engine.h"
#include "game/core/GameController.h"
#include "game/core/GameStateloader.h"
#include "game/core/MetaLoader.h"
#include "game/core/TableCells.h"
#include "support/MetaTablesFixture.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

template <class Read>
void Cell(Read read) {
  try {
    read();
  } catch (const engine::FormatError&) {
  }
}

// Each cell through one of the readers in turn, up to a limit: a refused cell throws, and a
// big table of refusals would make every input slow.
void ReadCells(std::string_view text) {
  constexpr std::size_t kMaxCells = 512;
  TableCells::LineReader lines(text);
  std::vector<std::string_view> cells;
  std::size_t read = 0;
  while (const auto line = lines.Next()) {
    TableCells::FirstCell(*line);
    TableCells::IsEndLine(*line);
    TableCells::Split(*line, cells);
    for (std::string_view cell : cells) {
      switch (read++ % 5) {
        case 0: Cell([&] { TableCells::ToInt(cell); }); break;
        case 1: Cell([&] { TableCells::ToFloat(cell); }); break;
        case 2: Cell([&] { TableCells::ToDouble(cell); }); break;
        case 3: Cell([&] { TableCells::ToVector3(cell); }); break;
        default: Cell([&] { TableCells::ToIntList(cell); }); break;
      }
      if (read >= kMaxCells) return;
    }
    Cell([&] { TableCells::At(cells, cells.size()); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  [[maybe_unused]] static const bool quiet = fuzz::Quiet();
  fuzz::Services services;
  const std::string_view text = fuzz::Text(data, size);

  // As a game load reads them: every row handed to the receivers of a new registry; then
  // the same after the cached copy's clean-up.
  MetaLoader::unitTesting = false;
  for (const std::string& tables : {std::string(text), MetaLoader::NormaliseDownloadedText(std::string(text))}) {
    GameController::SharedInstance().Destroy();
    engine::Engine::Reset();
    metatest::CreateReceivers();
    try {
      MetaLoader::LoadDataUsingCSV(tables);
    } catch (const MetaDataError&) {
    }
  }

  try {
    GameStateloader::ParseGameState(text);
  } catch (const engine::FormatError&) {
  }
  ReadCells(text);

  // Nothing of this input is left for the next one (or for the leak check at exit).
  GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  return 0;
}
