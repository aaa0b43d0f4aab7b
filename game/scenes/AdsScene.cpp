/*
 * Builds the rewarded-video dialog from code. Registration stores a builder under the view type's
 * name; when the builder runs on a root object it adds the view component, hangs the widgets under
 * a panel and hands them to the view's fields. The view works through those fields afterwards, so
 * what is set here is the starting state: the offer shows, while the collect button and the
 * sponsor tile are hidden.
 */
#include "game/scenes/AdsScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/AdsViewController.h"
#include "game/ui/NotificationViewType.h"

namespace ads_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kAdsBand(1.0f, 0.32f, 0.32f, 1.0f);
const Color kSponsorTile(0.21f, 0.35f, 0.59f, 1.0f);

// Looks up three numbered sprites in order: "MoneyPile" gives "Ads/MoneyPile1" at index 0 up to
// "Ads/MoneyPile3" at index 2. Results are added unchecked, so the list has three entries whatever
// the lookup returns.
std::vector<std::shared_ptr<const engine::ui::Sprite>> Set(const char* stem) {
  std::vector<std::shared_ptr<const engine::ui::Sprite>> set;
  for (int i = 1; i <= 3; ++i) set.push_back(engine::ui::Sprites::Find(std::string("Ads/") + stem + std::to_string(i)));
  return set;
}

void BuildWatchVideoView(GameObject& root) {
  auto* view = root.AddComponent<AdsViewController>();
  view->moneyImages = Set("MoneyPile");
  view->goldenWoolImages = Set("WoolCrate");
  view->builderOrbImages = Set("OrbCrate");
  view->dollarIcon = engine::ui::Sprites::Find(kDollarIcon);
  view->goldenWoolIcon = engine::ui::Sprites::Find(kGoldenWoolIcon);

  const vec2 size{600, 560};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kAdsBand);
  view->rewardImage = FittedPicture("Reward", p, {0, 120}, {170, 170}, "Ads/MoneyPile1");
  view->pileOfCashText = Label("Pile", p, {0, 20}, {480, 40}, 26, kInk);

  GameObject* amount = Element("Amount", p, {0, -35}, {440, 56});
  view->rewardIcon = FittedPicture("Icon", amount->transform(), {-130, 0}, {48, 48}, kDollarIcon);
  view->rewardAmountText = Label("Value", amount->transform(), {30, 0}, {340, 52}, 36, kInk, true);

  // Groups the caption and both answer buttons, so one object in nonCollectObjs stands for the
  // whole offer. Its children are placed relative to it: the buttons at -40 end up at -150 - 40 =
  // -190 in the panel.
  GameObject* offer = Element("Offer", p, {0, -150}, {560, 200});
  view->watchVideoText = Label("Caption", offer->transform(), {0, 55}, {520, 40}, 24, kInk);
  MadeButton no = MakeButton("AdsNoThanksButton", offer->transform(), {-135, -40}, {240, 80}, kRed);
  no.button->onClick.Subscribe(view, &AdsViewController::OnPressCancel);
  view->noBtnText = no.label;
  MadeButton watch = MakeButton("AdsWatchButton", offer->transform(), {135, -40}, {240, 80}, kGreen);
  watch.button->onClick.Subscribe(view, &AdsViewController::OnPressWatchVideo);
  view->watchBtnText = watch.label;
  view->nonCollectObjs.emplace_back(offer);

  MadeButton collect = MakeButton("AdsCollectButton", p, {0, -190}, {280, 84}, kGreen);
  collect.button->onClick.Subscribe(view, &AdsViewController::OnPressCollectBtn);
  view->collectBtnText = collect.label;
  view->collectBtn = collect.button->gameObject();
  // The button sits at -190 too, the height of the offer's buttons, so it must stay hidden while
  // they show.
  collect.button->gameObject()->SetActive(false);

  // The sponsor's tile below the panel; the view moves up by its offset while it is shown.
  GameObject* sponsor = Element("Sponsor", p, {0, -size.y / 2 - 80}, {560, 130});
  // The tile's centre is at -560 / 2 - 80 = -360. Being 130 high, it starts at -295, which leaves
  // 15 units below the panel's edge at -280.
  view->sponsordObjContainer = sponsor;
  view->sponsordBg = SlicedImage(sponsor, "Views/Button", kSponsorTile);
  view->sponsordIcon = FittedPicture("SponsorIcon", sponsor->transform(), {-220, 0}, {96, 96}, "Ads/Sponsor1");
  view->sponsordHeaderText = Label("SponsorHeader", sponsor->transform(), {30, 34}, {400, 36}, 24, Color(1, 1, 1, 1), true);
  view->sponsordBodyText = Label("SponsorBody", sponsor->transform(), {30, -4}, {400, 34}, 20, Color(1, 1, 1, 1));
  MadeButton open = MakeButton("AdsSponsorButton", sponsor->transform(), {150, -42}, {200, 40}, kGreen);
  open.button->onClick.Subscribe(view, &AdsViewController::OnPressSponsorButton);
  // Set here because the view is given no handle to this label.
  open.label->SetText(">");
  sponsor->SetActive(false);
  AddClickSounds(root);
}

}  // namespace

// Indices start at 0 but the names at 1, so index 2 is "Ads/Sponsor3".
std::vector<std::string> SponsorIconNames() {
  return {"Ads/Sponsor1", "Ads/Sponsor2", "Ads/Sponsor3", "Ads/Sponsor4"};
}

void RegisterAdsViews() {
  UseGameSprites();
  engine::Templates::Register(
      "NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::WatchVideoView)),
      BuildWatchVideoView);
}

}  // namespace ads_scene
