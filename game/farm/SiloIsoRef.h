#pragma once
// The silos' scene objects: ten silos in build order, each with a model per visual level
// (children "Silo1".."Silo5" of the silo objects "Silo1".."Silo10").

#include <array>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

class SiloIsoRef : public engine::Component {
 public:
  static constexpr int kSilos = 10;
  static constexpr int kLevels = 5;
  using Row = std::array<engine::Handle<engine::GameObject>, kSilos>;

  // Called by the world before the silos are made; nothing to prepare.
  void Initialize() {}
  // Silos 1 to 10; any other index gives the first.
  engine::GameObject* GetSiloAtIndex(int index) const;
  // Shows exactly the models of that level (none outside 1 to 5).
  void SetSiloLevel(int level);
  static void UpdateSiloForLevel(const Row& array, int level, bool status);
  // Scene preparation: the level rows from the children's names, and names trimmed.
  void AssignSiloRefs();
  void AssignRefsForLevel(Row& array, int level);
  void TrimSiloName();

  Row& LevelRow(int level);

  engine::Handle<engine::GameObject> silo1, silo2, silo3, silo4, silo5, silo6, silo7, silo8, silo9, silo10;
  Row siloLevel1, siloLevel2, siloLevel3, siloLevel4, siloLevel5;
};
