/*
 * Links the scene's silo objects to per-level rows and switches which row of models is visible.
 * AssignSiloRefs fills the rows by exact child names, so names with copy suffixes have to pass
 * through TrimSiloName first. SetSiloLevel then works from the filled rows alone and does no name
 * lookup.
 */
#include "game/farm/SiloIsoRef.h"

#include <string>

#include "engine/objects/Transform.h"

namespace {

// Looks at direct children only and gives the first match, or null when the parent is null or no
// name fits.
engine::GameObject* ChildNamed(engine::Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->Children())
    if (child->gameObject()->Name() == name) return child->gameObject();
  return nullptr;
}

}  // namespace

engine::GameObject* SiloIsoRef::GetSiloAtIndex(int index) const {
  const engine::Handle<engine::GameObject>* silos[kSilos] = {&silo1, &silo2, &silo3, &silo4, &silo5,
                                                              &silo6, &silo7, &silo8, &silo9, &silo10};
  return index >= 1 && index <= kSilos ? silos[index - 1]->Get() : silo1.Get();
}

SiloIsoRef::Row& SiloIsoRef::LevelRow(int level) {
  Row* rows[kLevels] = {&siloLevel1, &siloLevel2, &siloLevel3, &siloLevel4, &siloLevel5};
  // A level outside 1 to 5 falls back to the first row, so the index stays inside the array.
  return *rows[std::size_t(level >= 1 && level <= kLevels ? level - 1 : 0)];
}

void SiloIsoRef::SetSiloLevel(int level) {
  for (int k = 1; k <= kLevels; ++k) UpdateSiloForLevel(LevelRow(k), k, level == k);
}

void SiloIsoRef::UpdateSiloForLevel(const Row& array, int, bool status) {
  for (const auto& model : array)
    if (engine::GameObject* m = model.Get()) m->SetActive(status);
}

void SiloIsoRef::AssignSiloRefs() {
  for (int k = 1; k <= kLevels; ++k) {
    LevelRow(k) = Row{};
    AssignRefsForLevel(LevelRow(k), k);
  }
}

void SiloIsoRef::AssignRefsForLevel(Row& array, int level) {
  for (int i = 1; i <= kSilos; ++i) {
    engine::GameObject* silo = ChildNamed(transform(), "Silo" + std::to_string(i));
    // A missing silo or model leaves a null entry, which UpdateSiloForLevel passes over.
    array[std::size_t(i - 1)] = silo ? ChildNamed(silo->transform(), "Silo" + std::to_string(level)) : nullptr;
  }
}

void SiloIsoRef::TrimSiloName() {
  auto trim = [](engine::GameObject* object) {
    // Six characters hold the longest name, "Silo10". A copy named "Silo1 (1)" is cut to "Silo1 "
    // and then loses its trailing space.
    std::string name = object->Name().substr(0, 6);
    const auto first = name.find_first_not_of(" \t\r\n");
    const auto last = name.find_last_not_of(" \t\r\n");
    object->SetName(first == std::string::npos ? std::string() : name.substr(first, last - first + 1));
  };
  const auto& silos = transform()->Children();
  for (std::size_t i = 0; i < silos.size() && i < std::size_t(kSilos); ++i) {
    trim(silos[i]->gameObject());
    const auto& models = silos[i]->Children();
    for (std::size_t j = 0; j < models.size() && j < std::size_t(kLevels); ++j) trim(models[j]->gameObject());
  }
}
