/*
 * Builds the message view for live offers and the inbox object that goes with the feature. The
 * view's builder is registered as a notification template; when run, it lays out one panel, hands
 * the pictures, texts and buttons to LiveOpsViewController through its fields and subscribes its
 * methods to the clicks. The inbox is created directly, apart from the template.
 */
#include "game/scenes/LiveOpsScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/LiveOpsInbox.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/LiveOpsViewController.h"
#include "game/ui/View.h"

namespace liveops_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kBand(0.98f, 0.47f, 0.24f, 1.0f);
constexpr vec2 kPanelSize{640.0f, 760.0f};

void BuildMessageView(GameObject& root) {
  auto* view = root.AddComponent<LiveOpsViewController>();
  GameObject* panel = MakePanel(root, kPanelSize);
  Transform* p = panel->transform();
  TitleBand(p, kPanelSize, kBand, 420.0f, 30)->gameObject()->SetActive(false);

  // The cover fills the top of the panel; the icon sits at its lower left corner.
  view->CoverImage = FittedPicture("CoverImage", p, {0, 190}, {560, 280}, "Images/LiveOpsCoverPhotoLoading");
  // Made after the cover and overlapping its corner: the icon spans 15 to 125 in height, while the
  // cover's lower edge is at 50.
  view->IconImage = Picture("IconImage", p, {-230, 70}, {110, 110}, "Images/LiveOpsLoadingIcon");
  view->HeaderText = Label("HeaderText", p, {40, 0}, {520, 50}, 30, kInk, true);
  view->DescriptionText = Label("DescriptionText", p, {0, -100}, {560, 150}, 22, kInk);

  MadeButton accept = MakeButton("LiveOpsAcceptButton", p, {0, -270}, {420, 120}, kGreen);
  accept.button->onClick.Subscribe(view, &LiveOpsViewController::PerformActionOnOfferButton);
  view->ButtonText = accept.label;
  view->menuButton = accept.object;

  MadeButton bundle = MakeButton("LiveOpsBundleButton", p, {0, -270}, {420, 120}, kInfoBlue);
  bundle.button->onClick.Subscribe(view, &LiveOpsViewController::OpenShop);
  view->holidayBundleText = bundle.label;
  view->holidayBundleButton = bundle.object;
  // The bundle button shares the accept button's place and size. It stays active but has zero
  // scale, so it must be scaled up to be seen.
  bundle.object->transform()->SetLocalScale(glm::vec3(0.0f));

  engine::ui::Text* time = Label("TimeRemainingText", p, {0, -200}, {1200, 90}, 48, kInk, true);
  view->menuTime = time;
  time->gameObject()->SetActive(false);

  GameObject* close = Element("LiveOpsCloseButton", p, {290, 350}, {64, 64});
  auto* closeImage = SlicedImage(close, "Views/Button", kRed);
  auto* closeButton = close->AddComponent<engine::ui::Button>();
  closeButton->SetTargetGraphic(closeImage);
  closeButton->onClick.Subscribe(view, &LiveOpsViewController::OnPressCrossBtn);
  Picture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");

  // The white flash of an acceptance, over the whole panel.
  engine::ui::Image* flash = SlicedImage(Fill("OfferClaimedFlash", p), "Views/Panel", Color(1, 1, 1, 0));
  // The flash lies over the buttons and is invisible at rest, so it must let the taps through.
  flash->raycastTarget = false;
  view->offerClaimedFlash = flash;
  AddClickSounds(root);
}

}  // namespace

void RegisterLiveOpsViews() {
  UseGameSprites();
  engine::Templates::Register("NotificationViews/" + std::string(ViewName(View::LiveOpsMessageView)), BuildMessageView);
}

// Every call creates another inbox object, so call it once.
void BuildLiveOpsInbox() { GameObject::Create("LiveOpsInbox")->AddComponent<LiveOpsInbox>(); }

}  // namespace liveops_scene
