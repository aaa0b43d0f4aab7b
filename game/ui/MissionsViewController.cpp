/*
 * Shows the current mission in a panel and keeps it up to date with a timed routine. OnOpen calls
 * LoadCurrentMission, which stores the mission in model and fills the widgets, then starts
 * RefreshRoutine; that routine reads model on its passes and calls the same loader once the
 * mission is accomplished. The button handlers open another page, an info dialog or close the
 * view, and leave model alone. Widget handles may be empty, in which case the write is skipped.
 */
#include "game/ui/MissionsViewController.h"

#include <algorithm>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionModel.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

// Null covers both a game that has no shared instance and a missing controller, so the caller
// needs a single test.
MissionController* Missions() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().missionController.Get() : nullptr;
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// For a component handle the whole object it sits on is switched, not just the component.
// GameObject handles go to the overload above, since a plain function is preferred over an equally
// good template.
template <class T>
void Show(const engine::Handle<T>& component, bool shown) {
  if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

UIIconsData::SpriteRef Pick(const UIIconsData::SpriteList& list, int index) {
  if (list.empty()) return nullptr;
  return list[std::size_t(std::clamp(index, 0, int(list.size()) - 1))];
}

}  // namespace

void MissionsViewController::OnOpen(const ViewObject&) {
  if (!LoadCurrentMission()) return;
  // An inactive panel is filled but gets no routine; it needs another OnOpen once active to start
  // refreshing.
  if (!gameObject()->activeInHierarchy()) return;
  // The routine loops without an end, so the earlier one is stopped first; otherwise reopening the
  // panel would leave two running.
  if (refresh_) StopCoroutine(refresh_);
  refresh_ = StartCoroutine(RefreshRoutine());
}

// The checks come before the first write, so a false result leaves model and the widgets as they
// were and the last mission stays on screen.
bool MissionsViewController::LoadCurrentMission() {
  MissionController* missions = Missions();
  if (!missions || missions->AllMissionCompleted()) return false;
  std::shared_ptr<MissionModel> current = missions->GetCurrentMission();
  if (!current) return false;
  model = current;
  const MissionData& row = model->Data;
  const Language* language = Language::Instance();

  SetText(headerText, language->GetText("CurrentMission"));
  const std::string name = language->StringForKey("MissionName", row.Id);
  const std::string description = language->StringForKey("MissionDescription", row.Id);
  // English gets the name in its own colour with a space after it; in other languages the two
  // strings are joined as they stand.
  if (language->CurrentLanguage() == GameLanguage::EN)
    SetText(nameText, "<Color=#6F402EFF>" + name + "</Color> " + description);
  else
    SetText(nameText, name + description);
  if (engine::ui::Slider* progress = missionProgress.Get()) progress->SetValue(model->PercentageAchived);

  SetText(rewardText, language->GetText("Reward") + ":");
  const UIIconsData* icons = UIIconsData::Instance();
  if (engine::ui::Image* image = rewardImage.Get(); image && icons)
    image->SetSprite(Pick(icons->rewardIconSprites, int(row.RewardType)));
  SetText(rewardValueText, Utility::ConvertToUIString(row.RewardQuantity, true));
  SetText(upgradeLevelText, language->GetText("UpgradeWool"));

  Show(rewardInfo, row.RewardType == RewardType::SpiritWool);
  // One of three controls is shown, by mission type: the stats button for lifetime earnings, the
  // upgrade button for a wool level, the progress bar for the rest. A ReachXWoolLevel mission, for
  // example, hides the bar and the stats button.
  const bool lifetime = row.Type == MissionType::XLifetimeEarnings;
  const bool woolLevel = row.Type == MissionType::ReachXWoolLevel;
  Show(statsBtn, lifetime);
  Show(upgradeLevelBtn, woolLevel);
  Show(missionProgress, !lifetime && !woolLevel);
  if (engine::ui::Image* image = icon.Get(); image && icons)
    image->SetSprite(Pick(icons->MissionIconSprites, int(row.Type) - 1));
  return true;
}

// Writes the progress before waiting, so a fresh opening is current at once. When the loader finds
// no next mission, model stays the accomplished one and the load is tried again after the next
// wait.
engine::Routine MissionsViewController::RefreshRoutine() {
  while (true) {
    if (model)
      if (engine::ui::Slider* progress = missionProgress.Get()) progress->SetValue(model->PercentageAchived);
    // This wait is the loop's one suspension point; without it the routine would not hand control
    // back.
    co_await engine::WaitForSeconds(kRefreshSeconds);
    // The shown mission was done meanwhile: on to the next one, in this same routine.
    if (model && model->Accomplished) LoadCurrentMission();
  }
}

void MissionsViewController::ShowRewardInfo() {
  if (!GameController::HasSharedInstance()) return;
  InfoController* info = GameController::SharedInstance().infoController.Get();
  if (!info) return;
  const Language* language = Language::Instance();
  // The button's position places the dialog; without a button the origin is used.
  engine::GameObject* button = rewardInfo.Get();
  info->ShowDialog(language->GetText("Info"), language->GetText("SpiritWoolRewardInfo"), InfoMessageType::Log,
                   button ? button->transform()->position() : glm::vec3(0.0f));
}

void MissionsViewController::OnPressWoolUpgrade() {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get())
    tabs->OpenSubTab(HudView::MainMenuNewView, HUDTabButtons::Menu);
}

void MissionsViewController::OnPressStats() {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get())
    tabs->OpenSubTab(HudView::StatsNewView, HUDTabButtons::Menu);
}

void MissionsViewController::OnPressCloseBtn() { ViewController::Instance().RemoveView(); }

void MissionsViewController::MoreComingSoon() {
  Show(nameText, false);
  Show(missionProgress, false);
  Show(rewardInfo, false);
  Show(rewardText, false);
  Show(icon, false);
  Show(rewardValueText, false);
  Show(rewardImage, false);
  Show(rewardBg, false);
  Show(statsBtn, false);
  Show(upgradeLevelBtn, false);
  Show(comingSoon, true);
  // The text comes from the last mission loaded. If none was loaded, the label keeps the text it
  // had.
  if (model) SetText(comingSoon, Language::Instance()->StringForKey("MissionDescription", model->Data.Id));
}
