#pragma once
// The grain-silos page of the Build tab (sub-tab 2): the silos built, the away-time cap, the
// silo quality, building the next silo, and the silo permit with its price. The permit is
// what allows a third silo and more.

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class SiloIsoController;

class SiloViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& initObj) override;
  // Stops the discount countdown, then closes as the cross does.
  void OnClose() override;

  void updateSilo();
  void LoadUI();
  void SetDiscountData();

  void OnPressBuildSiloBtn();
  void OnPressBuySiloPermitBtn(int pid);
  void OnPressMaxAwayTimeInfoBtn();
  void OnPressCrossBtn();

  // The cap in minutes as the page shows it: hours in general text and the hour unit.
  static std::string MaxAwayTimeText(float capMinutes);

  // --- Scene references ----------------------------------------------------------------
  engine::Handle<engine::Transform> silosInstalledPanel;
  // The engine template of one silo icon; its first child is the fill image. The icons sit
  // in a centred row, this far apart.
  std::string siloEnabled;
  float iconPitch = 56.0f;
  engine::Handle<engine::ui::Text> maxAwayTime, buildSiloCost, BuyPermitCost, HeaderText, DescriptionText,
      maxAwayTimeText, qualityText, BuildSiloText, BuyPermitText, BuyPermitDescText, TypePermitText,
      TypePermitDescText, MaxSilosOwnedText, timer, discountPercentText, withoutDiscountPercentText,
      discountedPrice;
  engine::Handle<engine::ui::Slider> qaulityTime;
  engine::Handle<engine::GameObject> BuildSiloBtn, MaxSiloMSG, BuySiloPermitBtn, discountObject;
  engine::Handle<engine::Transform> infoBtn;
  engine::Handle<engine::ui::Image> TypePermitIcon, ProPermitIcon;
  engine::Handle<engine::ui::Button> BuildSiloBtnComp;

  // --- State ---------------------------------------------------------------------------
  SiloIsoController* siloIsoController = nullptr;
  double buildCost = 0.0;
  engine::Handle<engine::GameObject> siloInstallCopy;

  static constexpr int kMenuIcons = 10;
  static constexpr float kButtonCheckSeconds = 0.5f;
  // The permit's place in the shop's product list (1-based).
  static constexpr int kPermitShopIndex = 6;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine BuildSiloBtnUpdate();
  engine::Routine DiscountCountdown();
  void UpdateBuildButton();
  void StopDiscountCountdown();
  static double Cash();

  engine::RoutineHandle buttonUpdate_;
  engine::RoutineHandle discountCountdown_;
};
