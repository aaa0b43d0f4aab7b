/*
 * Builds four UI templates: a single silo icon, the silos page, the welcome-back panel and the
 * stats page. Each page builder adds its controller to the root, creates the objects, stores them
 * in the controller's fields and connects the buttons to its methods. Apart from the info button's
 * letter, no text is set here. The two views that show silos get the icon template's path, a pitch
 * and an empty row to put the icons in. Where two parts share one place, only the starting one is
 * left switched on, and the controller has to swap them.
 */
#include "game/scenes/SiloViewsScene.h"

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/farm/SiloViewController.h"
#include "game/farm/SiloWelcomeBackViewController.h"
#include "game/farm/StatsViewController.h"
#include "game/scenes/Palette.h"
#include "game/scenes/TabsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/View.h"

namespace silo_views_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

using palette::kOrange;
// Serves as the background of the quality bar and of every second row on the stats page.
const Color kSlot(0.90f, 0.84f, 0.72f, 1.0f);
constexpr const char* kBackSprite = "Silos/Back";

// --- Pieces ---------------------------------------------------------------------------------

engine::ui::Image* Icon(const char* name, Transform* parent, vec2 at, vec2 size, const char* sprite) {
  // Not a raycast target, so a picture laid over a button, such as the cross or the back arrow,
  // does not take the press from it.
  GameObject* object = Element(name, parent, at, size);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->raycastTarget = false;
  return image;
}

// Returns the text it was given, so it can wrap a Label call inside an assignment. The box stays
// centred on its position and only the text inside moves: a box 300 wide at x -150 starts its text
// at -300.
engine::ui::Text* Left(engine::ui::Text* text) {
  text->alignment = engine::TextAnchor::MiddleLeft;
  return text;
}

engine::ui::Text* Right(engine::ui::Text* text) {
  text->alignment = engine::TextAnchor::MiddleRight;
  return text;
}

// The row the views put their silo icons in, centred, kIconPitch apart.
constexpr float kIconPitch = 50.0f;
// Makes only the empty area and no icons. With icons 40 wide the pitch leaves 10 units between
// neighbours, and a row of ten takes 9 * 50 + 40 = 490 units.
GameObject* IconRow(const char* name, Transform* parent, vec2 at, vec2 size) { return Element(name, parent, at, size); }

// --- Templates ------------------------------------------------------------------------------

void BuildSiloIcon(GameObject& root) {
  const vec2 size{40.0f, 48.0f};
  // The grain goes in first, because the template promises it as the first child. The shell has
  // the same size and place and is laid over it.
  GameObject* grain = Element("Grain", root.transform(), {0, 0}, size);
  auto* fill = grain->AddComponent<engine::ui::Image>();
  fill->SetSprite(kGrainSprite);
  // A filled image shows only part of its sprite. With a vertical fill from the bottom, an amount
  // of 0.5 shows the lower half, so the silo looks half full. The amount is not set here; that is
  // left to whoever makes the icon.
  fill->type = engine::ui::ImageType::Filled;
  fill->fillMethod = engine::ui::FillMethod::Vertical;
  fill->fillOrigin = int(engine::ui::OriginVertical::Bottom);
  fill->raycastTarget = false;
  GameObject* shell = Element("Silo", root.transform(), {0, 0}, size);
  auto* image = shell->AddComponent<engine::ui::Image>();
  image->SetSprite(kSiloSprite);
  image->raycastTarget = false;
}

void BuildSilosPage(GameObject& root) {
  auto* view = root.AddComponent<SiloViewController>();
  // The icon is handed over as a template path and not as an object, so the path must be
  // registered by the time the controller makes its icons.
  view->siloEnabled = kSiloIconTemplate;
  view->iconPitch = kIconPitch;
  Transform* p = root.transform();
  const float w = tabs_scene::kBuildPageWidth;

  view->HeaderText = Label("Header", p, {0, 162}, {w - 40, 36}, 26, kInk, true);
  view->DescriptionText = Label("Description", p, {0, 122}, {w - 40, 50}, 18, kInk);
  view->silosInstalledPanel = IconRow("SilosInstalled", p, {0, 72}, {w - 40, 48})->transform();

  // The cap, with its info button, and the quality.
  view->maxAwayTimeText = Left(Label("MaxAwayTimeLabel", p, {-150, 34}, {300, 28}, 20, kInk, true));
  view->maxAwayTime = Left(Label("MaxAwayTime", p, {-150, 6}, {300, 30}, 22, kInk));
  MadeButton info = MakeButton("InfoButton", p, {-30, 20}, {44, 44}, kInfoBlue);
  info.label->SetText("i");
  info.button->onClick.Subscribe(view, &SiloViewController::OnPressMaxAwayTimeInfoBtn);
  view->infoBtn = info.object->transform();
  view->qualityText = Left(Label("QualityLabel", p, {160, 34}, {280, 28}, 20, kInk, true));
  GameObject* sliderObject = Element("Quality", p, {160, 8}, {280, 22});
  SlicedImage(sliderObject, "Views/Panel", kSlot)->raycastTarget = false;
  // The fill sits in an area of its own that covers the bar, so the slider can resize the fill
  // without touching the bar's background.
  GameObject* area = Fill("FillArea", sliderObject->transform());
  GameObject* fill = Fill("Fill", area->transform());
  SlicedImage(fill, "Views/Panel", kGreen)->raycastTarget = false;
  auto* slider = sliderObject->AddComponent<engine::ui::Slider>();
  slider->SetFillRect(Rt(fill));
  slider->SetInteractable(false);  // it shows the quality; the player does not set it
  // Without a transition the bar keeps its plain colours, although the slider is not interactable.
  slider->transition = engine::ui::Transition::None;
  view->qaulityTime = slider;

  // The permit held.
  view->TypePermitIcon = Icon("TypePermitIcon", p, {-282, -44}, {52, 52}, kStandardPermitSprite);
  // Has the same place and size as the icon above, so the two would cover each other if both were
  // active.
  engine::ui::Image* pro = Icon("ProPermitIcon", p, {-282, -44}, {52, 52}, kProPermitSprite);
  pro->gameObject()->SetActive(false);  // only lends its sprite
  view->ProPermitIcon = pro;
  view->TypePermitText = Left(Label("TypePermit", p, {-122, -18}, {260, 44}, 18, kInk, true));
  view->TypePermitDescText = Left(Label("TypePermitDescription", p, {-126, -62}, {240, 62}, 18, kInk));

  // Bottom left: the build button, or the message once every silo is built.
  MadeButton build = MakeButton("BuildSiloButton", p, {-150, -134}, {280, 84}, kGreen);
  build.button->onClick.Subscribe(view, &SiloViewController::OnPressBuildSiloBtn);
  view->BuildSiloBtn = build.object;
  view->BuildSiloBtnComp = build.button;
  // The label moves up to make room for the cost line. Within the 84-unit button the label takes
  // -11 to 39 and the cost -40 to -10.
  auto* buildLabel = Rt(build.label->gameObject());
  buildLabel->SetAnchoredPosition({0, 14});
  buildLabel->SetSizeDelta({270, 50});
  build.label->fontSize = 20;
  view->BuildSiloText = build.label;
  GameObject* cost = Element("Cost", build.object->transform(), {0, -25}, {260, 30});
  view->buildSiloCost = Label("BuildSiloCost", cost->transform(), {0, 0}, {260, 30}, 20, Color::White(), true);
  // Has the same place and size as the build button, so only one of the two should be active at a
  // time. The button is the one shown at first.
  GameObject* maxed = Element("MaxSiloMessage", p, {-150, -134}, {280, 84});
  view->MaxSilosOwnedText = Label("MaxSilosOwned", maxed->transform(), {0, 0}, {280, 84}, 22, kInk, true);
  view->MaxSiloMSG = maxed;
  maxed->SetActive(false);

  // Right: the permit offer, with its description and the discount while one runs.
  GameObject* permit = Element("BuySiloPermit", p, {160, -88}, {320, 180});
  view->BuySiloPermitBtn = permit;
  view->BuyPermitDescText = Label("BuyPermitDescription", permit->transform(), {0, 44}, {320, 88}, 18, kInk);
  MadeButton buy = MakeButton("BuySiloPermitButton", permit->transform(), {0, -46}, {280, 84}, kOrange);
  // The handler needs a shop index, which a click does not supply, so a lambda passes the fixed
  // one. It holds a bare pointer to the view, hence the lifetime token.
  buy.button->onClick.Subscribe(
      [view] { view->OnPressBuySiloPermitBtn(SiloViewController::kPermitShopIndex); }, view->LifetimeToken());
  auto* buyLabel = Rt(buy.label->gameObject());
  buyLabel->SetAnchoredPosition({0, 14});
  buyLabel->SetSizeDelta({270, 50});
  buy.label->fontSize = 20;
  view->BuyPermitText = buy.label;
  view->BuyPermitCost = Label("BuyPermitCost", buy.object->transform(), {0, -25}, {260, 30}, 20, Color::White(), true);
  // Lies on the same spot as the plain cost above, so that cost has to be hidden or emptied while
  // the discount shows. The percent and the timer are set 36 units higher, over the upper part of
  // the button.
  GameObject* discount = Element("Discount", buy.object->transform(), {0, -25}, {260, 30});
  view->withoutDiscountPercentText =
      Label("WithoutDiscount", discount->transform(), {-80, 0}, {90, 32}, 18, Color(1, 1, 1, 0.7f));
  view->discountedPrice = Label("DiscountedPrice", discount->transform(), {20, 0}, {100, 32}, 22, Color::White(), true);
  view->discountPercentText = Label("DiscountPercent", discount->transform(), {110, 36}, {90, 28}, 18, kRed, true);
  view->timer = Label("Timer", discount->transform(), {-100, 36}, {120, 28}, 18, kInk);
  view->discountObject = discount;
  discount->SetActive(false);
  // Both are switched off, one inside the other: showing the permit does not bring up the
  // discount, which has to be activated by itself.
  permit->SetActive(false);

  AddClickSounds(root);
}

// Starts in the single layout, with one collect button and no cross. In the double layout the
// orange button takes the collect button's place, and the cross is then the way to collect just
// once.
void BuildWelcomeBack(GameObject& root) {
  auto* view = root.AddComponent<SiloWelcomeBackViewController>();
  view->siloEnabled = kSiloIconTemplate;
  view->iconPitch = kIconPitch;
  const vec2 size{640, 680};
  Transform* p = MakePanel(root, size)->transform();

  GameObject* bar = Element("TopBar", p, {0, size.y / 2 - 46}, {size.x - 16, 80});
  SlicedImage(bar, "Views/Panel", kTopBar);
  view->HeaderText = Label("Header", bar->transform(), {0, 0}, {460, 64}, 34, Color::White(), true);
  // The double layout's close: collects once, like the single button.
  GameObject* cross = Element("CloseButton", bar->transform(), {size.x / 2 - 56, 0}, {64, 64});
  auto* crossImage = SlicedImage(cross, "Views/Button", kRed);
  auto* crossButton = cross->AddComponent<engine::ui::Button>();
  // This button is put together by hand and not by MakeButton, so it has to be told which image is
  // its graphic.
  crossButton->SetTargetGraphic(crossImage);
  crossButton->onClick.Subscribe(view, &SiloWelcomeBackViewController::OnPressCrossBtn);
  Icon("Cross", cross->transform(), {0, 0}, {40, 40}, "Views/Cross");
  view->closeButton = cross;

  view->DescriptionText = Label("Description", p, {0, 208}, {size.x - 60, 60}, 22, kInk);
  view->cashValue = Label("CashValue", p, {0, 142}, {size.x - 60, 56}, 40, kInk, true);
  view->sheepValueText = Label("SheepValue", p, {0, 96}, {size.x - 60, 36}, 26, kInk, true);
  view->silosPanel = IconRow("Silos", p, {0, 20}, {size.x - 40, 72})->transform();
  view->Description2Text = Label("Description2", p, {0, -70}, {size.x - 60, 60}, 20, kInk);

  MadeButton collect = MakeButton("CollectButton", p, {0, -210}, {420, 96}, kGreen);
  collect.button->onClick.Subscribe(view, &SiloWelcomeBackViewController::OnPressCollectAndRefillBtn);
  collect.label->fontSize = 28;
  view->collectBtnText = collect.label;
  view->bigCollectButton = collect.object;
  view->refilButton = collect.button;
  MadeButton twice = MakeButton("DoubleButton", p, {0, -210}, {420, 96}, kOrange);
  twice.button->onClick.Subscribe(view, &SiloWelcomeBackViewController::OnPressAd2XCollectBtn);
  twice.label->fontSize = 28;
  view->watchAdToCollectBtnText = twice.label;
  view->bigDoubleButton = twice.object;
  twice.object->SetActive(false);
  cross->SetActive(false);

  AddClickSounds(root);
}

void BuildStatsPage(GameObject& root) {
  auto* view = root.AddComponent<StatsViewController>();
  const vec2 size{720, 540};
  Transform* p = MakePanel(root, size)->transform();
  GameObject* bar = Element("TopBar", p, {0, size.y / 2 - 42}, {size.x - 16, 72});
  SlicedImage(bar, "Views/Panel", kTopBar);
  view->headerText = Label("Header", bar->transform(), {0, 0}, {460, 60}, 32, Color::White(), true);
  GameObject* back = Element("BackButton", bar->transform(), {-size.x / 2 + 50, 0}, {60, 60});
  auto* backImage = SlicedImage(back, "Views/Button", kGreen);
  auto* backButton = back->AddComponent<engine::ui::Button>();
  backButton->SetTargetGraphic(backImage);
  backButton->onClick.Subscribe(view, &StatsViewController::OnPressCrossBtn);
  Icon("Icon", back->transform(), {0, 2}, {40, 40}, kBackSprite);

  using Field = engine::Handle<engine::ui::Text> StatsViewController::*;
  // Pairs an object name with two pointers to controller fields, so that one loop can build all
  // the rows. Label and value have the same type, so the compiler will not notice if the two are
  // swapped.
  struct Row {
    const char* name;
    Field label;
    Field value;
  };
  // The order here is the order on screen, from the top down. The strings only name the objects;
  // the field pointers decide where each text is stored.
  const Row rows[] = {
      {"FarmValue", &StatsViewController::FarmValueText, &StatsViewController::farmValue},
      {"FarmPopulation", &StatsViewController::FarmPopulationText, &StatsViewController::farmPopulation},
      {"Wool", &StatsViewController::WoolText, &StatsViewController::woolValue},
      {"SpiritWool", &StatsViewController::SpiritWoolText, &StatsViewController::spiritWoolValue},
      {"WoolSackProductionRate", &StatsViewController::WoolSackProductionRateText,
       &StatsViewController::woolSackProductionRate},
      {"InternalCloningRate", &StatsViewController::InternalCloningRateText, &StatsViewController::internalHatcheryRate},
      {"WoolSacksProduced", &StatsViewController::WoolSackProducedText, &StatsViewController::woolSackProducedValue},
      {"LifeTimeEarning", &StatsViewController::LifeTimeEarningText, &StatsViewController::lifetimeEarningValue},
      {"PrestigeEarnings", &StatsViewController::prestigeEarningsText, &StatsViewController::prestigeEarningValue},
  };
  for (int i = 0; i < int(std::size(rows)); ++i) {
    // Rows are 42 tall and 46 apart, which leaves 4 units between them. Row 0 is at 166 and row 8
    // at 166 - 368 = -202. The panel ends at -270, so a tenth row, ending at -269, would just fit
    // and an eleventh would not.
    const float y = 166.0f - 46.0f * float(i);
    GameObject* cell = Element(rows[i].name, p, {0, y}, {size.x - 40, 42});
    SlicedImage(cell, "Views/Panel", i % 2 == 0 ? Color(1, 1, 1, 1) : kSlot);
    // The dot binds tighter than ->*, so the member pointer is read from the row first and then
    // applied to the view. The label box covers -330 to 110 and the value box 120 to 320, so the
    // two never meet.
    view->*rows[i].label = Left(Label("Label", cell->transform(), {-110, 0}, {440, 38}, 20, kInk, true));
    view->*rows[i].value = Right(Label("Value", cell->transform(), {220, 0}, {200, 38}, 20, kInk));
  }
  AddClickSounds(root);
}

}  // namespace

void RegisterSiloViews() {
  UseGameSprites();
  // Registers a builder only where the path is still free, so a template that is already there
  // stays. This therefore has to run before anything else claims these paths.
  auto put = [](const std::string& path, engine::Templates::Builder builder) {
    if (!engine::Templates::Exists(path)) engine::Templates::Register(path, std::move(builder));
  };
  put(kSiloIconTemplate, BuildSiloIcon);
  // The paths of the pages come from the same functions and names that the tabs and views declare,
  // so a renamed page needs no change here.
  put(tabs_scene::BuildPageTemplatePath(2, false), BuildSilosPage);
  put("NotificationViews/" + std::string(ViewName(View::SiloWelcomeBackView)), BuildWelcomeBack);
  put(HudViewTemplatePath(HudView::StatsNewView), BuildStatsPage);
}

}  // namespace silo_views_scene
