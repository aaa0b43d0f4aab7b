#pragma once
// Rows of the game's tables made from row templates.

#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace table_cells {

// A cell for `path`: one the table has waiting, else a new copy of the row template under
// `into` (the table itself when null). A template whose cell sits under a plain root gives the
// cell alone. `made` says whether a copy was made. Null, with an error naming `what`, when the
// template holds no cell of that type.
engine::ui::TableViewCell* DequeueOrInstantiate(engine::ui::TableView& table, const std::string& path,
                                                engine::Transform* into, std::string_view what, bool& made,
                                                engine::ui::TableViewCell* (*find)(engine::GameObject&));

template <class Cell>
Cell* DequeueOrInstantiate(engine::ui::TableView& table, const std::string& path, engine::Transform* into,
                           std::string_view what, bool& made) {
  return dynamic_cast<Cell*>(DequeueOrInstantiate(table, path, into, what, made, [](engine::GameObject& root) {
    return static_cast<engine::ui::TableViewCell*>(root.GetComponentInChildren<Cell>(true));
  }));
}

}  // namespace table_cells
