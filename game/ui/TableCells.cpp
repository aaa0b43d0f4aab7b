/*
 * Supplies table rows by reusing a waiting cell or copying a template, then marks each new cell so
 * the table can find it again under the same path.
 */
#include "game/ui/TableCells.h"

#include "engine/objects/Engine.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneManager.h"

namespace table_cells {

engine::ui::TableViewCell* DequeueOrInstantiate(engine::ui::TableView& table, const std::string& path,
                                                engine::Transform* into, std::string_view what, bool& made,
                                                engine::ui::TableViewCell* (*find)(engine::GameObject&)) {
  made = false;
  // A reused cell returns with made still false and is not reparented or activated here.
  if (engine::ui::TableViewCell* waiting = table.DequeueReusableCell(path)) return waiting;
  if (!into) into = table.transform();
  engine::GameObject* root = engine::Templates::Instantiate(path, into);
  engine::ui::TableViewCell* cell = root ? find(*root) : nullptr;
  if (!cell) {
    engine::Log::Error("The " + std::string(what) + " template \"" + path + "\" holds no row cell");
    if (root) engine::Engine::Instance().Destroy(root);
    return nullptr;
  }
  engine::GameObject* object = cell->gameObject();
  // The list holds the cell without the template's plain root.
  if (object != root) {
    // The cell must leave the root before the root is destroyed, or it would be destroyed with it.
    object->transform()->SetParent(into, false);
    engine::Engine::Instance().Destroy(root);
  }
  object->SetActive(true);
  // The path becomes the reuse key, matching the one DequeueReusableCell is asked for above.
  cell->reuseIdentifier = path;
  made = true;
  return cell;
}

}  // namespace table_cells
