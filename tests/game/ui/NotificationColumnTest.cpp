#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/scenes/BubblesScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/GeneralNotificationModel.h"
#include "game/ui/NotificationItemViewController.h"
#include "game/ui/NotificationRefs.h"
#include "game/ui/NotificationTypeName.h"
#include "game/ui/NotificationViewController.h"
#include "game/ui/PackageNotificationModel.h"
#include "game/ui/SoundController.h"
#include "game/ui/SoundControllerSetup.h"
#include "game/ui/WarningController.h"
#include "tests/game/ui/ViewsFixture.h"

namespace {

using NT = NotificationType;
using VT = NotificationViewType;

// The views canvas, a HUD canvas below it with the bubble column, a notification list that
// feeds the column, the sound object and a recording analytics sink; the game counts as
// loaded and out of the tutorial.
class NotificationColumnTest : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    engine::AudioBackend::SetCurrent(audio);
    engine::AudioClips::Clear();
    for (const std::string& name : SoundClipNames())
      engine::AudioClips::Register(engine::AudioClip::Tone(name, 440.0f, 0.05f));
    CreateSoundController(nullptr);
    AnalyticsController::ResetForTests();
    AnalyticsController::SetSink(sink);

    engine::ui::Canvas* hud = views_scene::MakeUICanvas("HudCanvas", 50);
    hudRoot = ui_build::Fill("HUD", hud->transform());
    column = bubbles_scene::BuildBubbleColumn(hudRoot->transform());
    controller->notificationViewController = column;
    Game().notificationController = std::make_shared<NotificationController>(column);
    Game().gameLoaded = true;
    Frame();
  }
  void TearDown() override {
    ViewsFixture::TearDown();
    AnalyticsController::ResetForTests();
    engine::AudioClips::Clear();
    engine::AudioBackend::SetCurrent(nullptr);
  }

  NotificationController& Notes() { return *Game().notificationController; }
  std::shared_ptr<NotificationModel> Add(NT type, VT view) {
    auto model = std::make_shared<GeneralNotificationModel>(type, view);
    Notes().AddNotification(model);
    return model;
  }
  std::shared_ptr<NotificationModel> AddPackage() { return Notes().CreatePackageDeliveryNotification(RewardType::Cash, 5); }

  int Shown() const { return int(column->notificationStack.size()); }
  NotificationItemViewController* Item(const std::shared_ptr<NotificationModel>& m) const { return column->ItemOf(*m); }
  // Frames (1/30 s) until the number of bubbles changes; -1 when it does not within `limit`.
  int FramesUntilShownChanges(int limit = 120) {
    const int before = Shown();
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (Shown() != before) return i;
    }
    return -1;
  }
  void Run(double seconds) { Frames().Advance(seconds, 30); }
  // Gives the model its bubble and lets it reach its slot.
  NotificationItemViewController* Arrived(const std::shared_ptr<NotificationModel>& m) {
    for (int i = 0; i < 400 && !(Item(m) && Item(m)->ReachedDestination()); ++i) Frame();
    return Item(m);
  }
  static void Tap(NotificationItemViewController* item) { item->button->Press(); }
  // Engine-side analytics events of the column under a parameter ("Impression" or "View").
  std::vector<std::string> NotificationEvents(const std::string& param) const {
    std::vector<std::string> kinds;
    for (const auto& e : sink->events)
      if (e.sink == "engine" && e.name == "HUD_Notification" && e.params.contains(param))
        kinds.push_back(e.params[param].get<std::string>());
    return kinds;
  }

  std::shared_ptr<engine::RecordingAudioBackend> audio = std::make_shared<engine::RecordingAudioBackend>();
  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
  engine::GameObject* hudRoot = nullptr;
  NotificationViewController* column = nullptr;
};

// Ten at once: one a second up to nine; the tenth as soon as one of the nine goes, since the
// second has long passed; and after a quiet spell a new one comes in the next frame.
TEST_F(NotificationColumnTest, AddsOneBubbleASecondWhileEightOrFewerAreShown) {
  std::vector<std::shared_ptr<NotificationModel>> models;
  for (int i = 0; i < 10; ++i) models.push_back(AddPackage());
  for (int n = 1; n <= 9; ++n) {
    const int frames = FramesUntilShownChanges();
    EXPECT_TRUE(frames == 30 || frames == 31) << "bubble " << n << " after " << frames << " frames";
    EXPECT_EQ(Shown(), n);
  }
  Run(5.0);
  EXPECT_EQ(Shown(), 9);
  EXPECT_EQ(Item(models[9]), nullptr);
  ASSERT_EQ(column->notificationQueue.size(), 1u);

  Notes().RemoveNotification(*models[0]);
  EXPECT_EQ(Shown(), 8);
  Frame();
  EXPECT_EQ(Shown(), 9);
  EXPECT_NE(Item(models[9]), nullptr);

  Notes().RemoveNotification(*models[1]);
  Notes().RemoveNotification(*models[2]);
  Run(2.0);
  EXPECT_EQ(Shown(), 7);
  auto late = AddPackage();
  Frame();
  EXPECT_NE(Item(late), nullptr);
  EXPECT_EQ(NotificationEvents("Impression").size(), 11u);
  EXPECT_EQ(NotificationEvents("Impression").front(), "PackageNotification");
}

// Nothing while the game is loading or the tutorial runs; the queue keeps what comes and
// drains at one a second afterwards.
TEST_F(NotificationColumnTest, WaitsForTheLoadedGameOutsideTheTutorial) {
  struct Case {
    const char* label;
    bool loaded;
    bool tutorial;
  };
  for (const Case& c : {Case{"loading", false, false}, Case{"tutorial", true, true}}) {
    SCOPED_TRACE(c.label);
    Restart();
    Game().gameLoaded = c.loaded;
    Game().IsTutorialMode = c.tutorial;
    for (int i = 0; i < 3; ++i) AddPackage();
    Run(5.0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(column->notificationQueue.size(), 3u);
    Game().gameLoaded = true;
    Game().IsTutorialMode = false;
    for (int n = 1; n <= 3; ++n) {
      const int frames = FramesUntilShownChanges();
      EXPECT_TRUE(frames == 30 || frames == 31) << "bubble " << n << " after " << frames << " frames";
    }
  }
}

// A bubble starts below the screen, flies to its slot at the column's speed and takes taps
// only once there; the slide sound follows 0.7 s after it appears.
TEST_F(NotificationColumnTest, BubbleFliesInFromBelowAndTakesTapsOnlyInItsSlot) {
  auto first = Add(NT::ResearchNotification, VT::ResearchNotificationView);
  // The view stack's long side, taken when the column was first used.
  ASSERT_EQ(column->screenSize.y, std::max(controller->screenSize.x, controller->screenSize.y));
  ASSERT_GT(column->screenSize.y, 0.0f);
  ASSERT_GT(FramesUntilShownChanges(), 0);
  NotificationItemViewController* item = Item(first);
  ASSERT_NE(item, nullptr);
  const glm::vec3 start(-45.0f, -100.0f - column->screenSize.y, 0.0f);
  const float seconds = glm::length(column->firstItemPos - start) / column->itemSpeed;
  EXPECT_FALSE(column->HasReachedDestination(*first));
  EXPECT_EQ(audio->StartsOf("NotificationSlide"), 0);

  Run(seconds * 0.5);
  const glm::vec3 midway = item->transform()->localPosition();
  EXPECT_GT(midway.y, start.y);
  EXPECT_LT(midway.y, column->firstItemPos.y);
  EXPECT_FLOAT_EQ(midway.x, -45.0f);
  Tap(item);  // still flying: nothing
  EXPECT_FALSE(controller->NotificationViewShown());
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_TRUE(NotificationEvents("View").empty());

  Run(seconds * 0.5 + 0.1);
  EXPECT_TRUE(column->HasReachedDestination(*first));
  EXPECT_EQ(item->transform()->localPosition(), column->firstItemPos);
  Run(0.7 - seconds);
  EXPECT_EQ(audio->StartsOf("NotificationSlide"), 1);

  // The second bubble's slot is one item size lower.
  auto second = Add(NT::NewsNotification, VT::NewsView);
  EXPECT_EQ(Arrived(second)->transform()->localPosition(), column->SlotPosition(1));
  EXPECT_FLOAT_EQ(column->SlotPosition(1).y, column->firstItemPos.y - column->itemSize);
}

// A tap on an arrived bubble opens its view from the bubble's place with the record as the
// open argument and hides the bubble; the view's close takes the record off the list and the
// bubble goes at once.
TEST_F(NotificationColumnTest, TapOpensTheViewAndTheViewsCloseDestroysTheBubble) {
  auto model = Add(NT::ResearchNotification, VT::ResearchNotificationView);
  NotificationItemViewController* item = Arrived(model);
  ASSERT_NE(item, nullptr);
  const glm::vec3 from = item->transform()->position();
  Tap(item);
  ASSERT_TRUE(controller->NotificationViewShown());
  const auto view = controller->notificationViewStack.back();
  EXPECT_EQ(view->nViewId, VT::ResearchNotificationView);
  EXPECT_EQ(BaseView::NotificationOf(view->initObject), model);
  EXPECT_EQ(view->initialPosition, from);
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_TRUE(column->IsViewShown(*model));
  EXPECT_TRUE(Notes().IsViewShown(*model));
  EXPECT_EQ(NotificationEvents("View"), std::vector<std::string>{"ResearchNotification"});

  Settle();
  engine::Handle<engine::GameObject> bubble(item->gameObject());
  ASSERT_NE(ButtonOf(view, "CloseButton"), nullptr);
  ButtonOf(view, "CloseButton")->Press();
  EXPECT_TRUE(Notes().notificationList().empty());
  EXPECT_EQ(column->ItemOf(*model), nullptr);
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(bubble->activeSelf());
  Frame();
  EXPECT_FALSE(bubble);
}

// The template takes a real click: the pointer over an arrived bubble on the HUD canvas.
TEST_F(NotificationColumnTest, AClickOnTheBubbleOpensItsView) {
  engine::Input::EnsureFrameHook();
  auto model = Add(NT::MissionCompletedNotification, VT::MissionCompletedView);
  NotificationItemViewController* item = Arrived(model);
  ASSERT_NE(item, nullptr);
  auto* bg = static_cast<engine::ui::RectTransform*>(item->bgImage->transform());
  const glm::vec2 at = engine::ui::RectTransformUtility::WorldToScreenPoint(bg, bg->position());
  engine::Input::InjectMouseButton(0, true, at);
  Frame();
  engine::Input::InjectMouseButton(0, false, at);
  Frame();
  EXPECT_TRUE(controller->NotificationViewShown());
  EXPECT_TRUE(column->IsViewShown(*model));
}

// With another view up the stack refuses: the bubble stays, untapped; the tap still sounds
// and counts.
TEST_F(NotificationColumnTest, TapWhileAnotherViewIsUpLeavesTheBubble) {
  auto model = Add(NT::ResearchNotification, VT::ResearchNotificationView);
  NotificationItemViewController* item = Arrived(model);
  ASSERT_NE(Open(View::StatsView), nullptr);
  Settle();
  audio->ClearRecords();
  Tap(item);
  EXPECT_FALSE(controller->NotificationViewShown());
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_FALSE(column->IsViewShown(*model));
  EXPECT_EQ(audio->StartsOf("ButtonNormalClick"), 1);
  EXPECT_EQ(NotificationEvents("View").size(), 1u);
}

TEST_F(NotificationColumnTest, TapSoundsFollowTheKind) {
  struct Case {
    NT type;
    VT view;
    int delivery, newspaper, click;
  };
  for (const Case& c : {Case{NT::PackageNotification, VT::DeliveryPackageView, 1, 0, 1},
                        Case{NT::NewsNotification, VT::NewsView, 0, 1, 0},
                        Case{NT::MissionCompletedNotification, VT::MissionCompletedView, 0, 0, 1}}) {
    SCOPED_TRACE(std::string(NotificationTypeName(c.type)));
    Restart();
    auto model = Add(c.type, c.view);
    NotificationItemViewController* item = Arrived(model);
    Run(1.0);  // past the slide sound
    audio->ClearRecords();
    Tap(item);
    EXPECT_EQ(audio->StartsOf("DeliveryNotification"), c.delivery);
    EXPECT_EQ(audio->StartsOf("NewspaperOpen"), c.newspaper);
    EXPECT_EQ(audio->StartsOf("ButtonNormalClick"), c.click);
  }
}

// Removing the top bubble lifts each lower one a slot at twice the flying speed; one still
// flying in counts as arrived from then on, jumps to the slot it was flying to and slides to
// its new one, timed by the way it still had to go.
TEST_F(NotificationColumnTest, RemovingABubbleClosesRanks) {
  auto a = AddPackage(), b = AddPackage(), c = AddPackage();
  Arrived(a);
  Arrived(b);
  ASSERT_GT(FramesUntilShownChanges(), 0);  // c appears and starts flying
  NotificationItemViewController* flying = Item(c);
  ASSERT_NE(flying, nullptr);
  EXPECT_FALSE(flying->ReachedDestination());
  const float flyingSeconds =
      glm::length(column->SlotPosition(1) - flying->transform()->localPosition()) / (column->itemSpeed * 0.5f);

  Notes().RemoveNotification(*a);
  EXPECT_EQ(Item(a), nullptr);
  EXPECT_TRUE(flying->ReachedDestination());
  NotificationItemViewController* lifted = Item(b);
  const float slideSeconds = column->itemSize / (column->itemSpeed * 0.5f);
  Run(slideSeconds * 0.5);
  EXPECT_GT(lifted->transform()->localPosition().y, column->SlotPosition(1).y);
  EXPECT_LT(lifted->transform()->localPosition().y, column->SlotPosition(0).y);
  Run(slideSeconds * 0.5 + 0.05);
  EXPECT_EQ(lifted->transform()->localPosition(), column->SlotPosition(0));
  EXPECT_LT(flying->transform()->localPosition().y, column->SlotPosition(1).y);
  EXPECT_GT(flying->transform()->localPosition().y, column->SlotPosition(2).y);
  Run(flyingSeconds);
  EXPECT_EQ(flying->transform()->localPosition(), column->SlotPosition(1));
  EXPECT_EQ(Shown(), 2);
}

// A queued model leaves the queue and never gets a bubble; a model unknown to the column
// changes nothing; the queries answer false without a bubble.
TEST_F(NotificationColumnTest, RemovingAQueuedModelDropsItFromTheQueue) {
  auto shown = AddPackage();
  auto queued = AddPackage();
  Arrived(shown);
  ASSERT_EQ(column->notificationQueue.size(), 1u);
  Notes().RemoveNotification(*queued);
  EXPECT_TRUE(column->notificationQueue.empty());
  EXPECT_FALSE(column->HasReachedDestination(*queued));
  EXPECT_FALSE(column->IsViewShown(*queued));
  GeneralNotificationModel stranger(NT::NewsNotification, VT::NewsView);
  column->RemoveItemOnAnimationCompletion(stranger);
  column->PlayPunchNotificationAnimation(stranger);
  EXPECT_EQ(Shown(), 1);
  Run(3.0);
  EXPECT_EQ(Shown(), 1);
}

// Opening by record presses the bubble when there is one in its slot; a queued or removed
// record has none, and nothing opens.
TEST_F(NotificationColumnTest, OpeningByRecordNeedsABubbleOnScreen) {
  auto model = Add(NT::ResearchNotification, VT::ResearchNotificationView);
  Notes().TapNotification(*model);  // still queued
  EXPECT_FALSE(controller->NotificationViewShown());
  Arrived(model);
  Notes().TapNotification(*model);
  EXPECT_TRUE(controller->NotificationViewShown());
  EXPECT_TRUE(column->IsViewShown(*model));
  controller->RemoveView();
  Notes().RemoveNotification(*model);
  Settle();
  column->OpenNotificationView(*model);  // gone
  EXPECT_FALSE(controller->NotificationViewShown());
}

// The punch plays only on an arrived bubble and leaves its scale at 1; the house warning at
// 100 with animateScale asks for it.
TEST_F(NotificationColumnTest, PunchPlaysOnlyOnAnArrivedBubble) {
  EventManager::DoFireHouseWarningNotification(true, 100.0f, false);
  NotificationModel* warning = Notes().GetNotificationModel(NT::HouseWarningNotification);
  ASSERT_NE(warning, nullptr);
  ASSERT_GT(FramesUntilShownChanges(), 0);
  NotificationItemViewController* item = column->ItemOf(*warning);
  column->PlayPunchNotificationAnimation(*warning);  // flying: nothing
  Frame();
  EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f));

  for (int i = 0; i < 200 && !item->ReachedDestination(); ++i) Frame();
  EventManager::DoFireHouseWarningNotification(true, 100.0f, true);
  float widest = 1.0f;
  for (int i = 0; i < 5; ++i) {
    Frame();
    widest = std::max(widest, std::abs(item->transform()->localScale().x - 1.0f) + 1.0f);
  }
  EXPECT_GT(widest, 1.02f);
  Run(0.3);
  EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f));
  EXPECT_EQ(Notes().NotificationAddedCount(NT::HouseWarningNotification), 1);
}

// The island's way back: nothing before a base-building bubble was ever made; presses it
// while it is on screen; after it went, a bubble for the same record at once, whose view's
// close takes it away again.
TEST_F(NotificationColumnTest, BaseBuildingNoticeComesBackAtOnce) {
  column->OpenBaseBuildingNotification();
  EXPECT_EQ(Shown(), 0);
  Notes().HandleBaseBuildingNotification();
  NotificationModel* notice = Notes().GetNotificationModel(NT::BaseBuildingNotification);
  ASSERT_NE(notice, nullptr);
  column->OpenBaseBuildingNotification();  // still queued: no bubble was made yet
  EXPECT_EQ(Shown(), 0);

  std::shared_ptr<NotificationModel> kept = Notes().notificationList().front();
  NotificationItemViewController* item = Arrived(kept);
  ASSERT_NE(item, nullptr);
  column->OpenBaseBuildingNotification();
  EXPECT_TRUE(column->IsViewShown(*notice));
  controller->RemoveView();
  Notes().RemoveNotification(*notice);
  Settle();
  ASSERT_EQ(Shown(), 0);

  column->OpenBaseBuildingNotification();
  ASSERT_EQ(Shown(), 1);
  EXPECT_EQ(column->notificationStack.front()->notificationModel, kept.get());
  EXPECT_TRUE(Notes().IsNotificationAdded(NT::BaseBuildingNotification));
  EXPECT_TRUE(column->notificationQueue.empty());
  item = Arrived(kept);
  Tap(item);
  ASSERT_TRUE(controller->NotificationViewShown());
  Settle();
  ButtonOf(controller->notificationViewStack.back(), "CloseButton")->Press();
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(Notes().IsNotificationAdded(NT::BaseBuildingNotification));
}

// Every bubble wears the column's colour; only the dog kennel's icon is tinted.
TEST_F(NotificationColumnTest, BubbleColours) {
  auto kennel = Add(NT::DogKennelNotification, VT::DogKennelView);
  auto news = Add(NT::NewsNotification, VT::NewsView);
  Arrived(kennel);
  Arrived(news);
  for (auto* item : {Item(kennel), Item(news)}) {
    EXPECT_EQ(item->bgImage->color(), Constants::NotificationIconColor);
  }
  EXPECT_EQ(Item(kennel)->iconImage->color(), engine::Color(engine::Color32{238, 193, 126, 255}));
  EXPECT_EQ(Item(news)->iconImage->color(), engine::Color::White());
}

// The icon waits 3 s, swings from 65 degrees down, pauses 3 s, then blinks.
TEST_F(NotificationColumnTest, IconWobblesThenBlinks) {
  auto model = AddPackage();
  ASSERT_GT(FramesUntilShownChanges(), 0);
  engine::ui::Image* icon = Item(model)->iconImage.Get();
  auto zOf = [&] {
    float z = engine::Rotation::ToEuler(icon->transform()->localRotation()).z;
    return z > 180.0f ? z - 360.0f : z;
  };
  float widest = 0.0f;
  for (int i = 0; i < 85; ++i) {  // under 3 s
    Frame();
    widest = std::max(widest, std::abs(zOf()));
  }
  EXPECT_LT(widest, 0.01f);
  for (int i = 0; i < 15; ++i) {  // the first swing
    Frame();
    widest = std::max(widest, std::abs(zOf()));
  }
  EXPECT_GT(widest, 55.0f);
  EXPECT_LT(widest, 65.5f);
  float faintest = 1.0f;
  Run(4.9);  // to the blinks, 3 s + the swings (about 2.2 s) + 3 s after the start
  for (int i = 0; i < 30; ++i) {
    Frame();
    faintest = std::min(faintest, icon->color().a);
  }
  EXPECT_LT(faintest, 0.1f);
}

// Each kind shows the icon of its row; the kinds without one show the offer icon.
TEST_F(NotificationColumnTest, IconByKind) {
  const NotificationRefs& refs = *column->notificationRefs;
  using R = NotificationRefs;
  struct Row {
    NT type;
    NotificationRefs::SpriteRef R::*sprite;
  };
  const Row rows[] = {
      {NT::HouseWarningNotification, &R::warningSprite},
      {NT::ShipingDepotWarningNotification, &R::warningSprite},
      {NT::PackageNotification, &R::packageSprite},
      {NT::NewsNotification, &R::newsSprite},
      {NT::ResearchNotification, &R::researchSprite},
      {NT::DailyBonusNotification, &R::giftSprite},
      {NT::AdsNotification, &R::adsSprite},
      {NT::TapResearchSurveyNotification, &R::surveySprite},
      {NT::HatcheryFillNotification, &R::hatcheryFilledSprite},
      {NT::HatcheryEmptyNotification, &R::hatcheryEmptySprite},
      {NT::MissionCompletedNotification, &R::missionCompletedSprite},
      {NT::PrestigeAvailableNotification, &R::PrestigeSprite},
      {NT::LevelUpgradeAvialableNotification, &R::LevelUpgradeSprite},
      {NT::BoostAvailableNotification, &R::BoostAvailableSprite},
      {NT::F2PNotification, &R::F2PNotificationSprite},
      {NT::ShareScreenShotNotification, &R::ShareScreenShotSprite},
      {NT::EpicResearchNotification, &R::epicResearchSprite},
      {NT::EasterDogNotification, &R::EasterDogSprite},
      {NT::EasterStorkNotification, &R::EasterStorkSprite},
      {NT::PermitshopkNotification, &R::PermitshopkSprite},
      {NT::DragonDenNotification, &R::DragonDenSprite},
      {NT::BankLevelNotification, &R::BankLevelSprite},
      {NT::StarterPackNotification, &R::StarterPack},
      {NT::RandomPackNotification, &R::RandomPack},
      {NT::TrophyCabnetNotificationBronze, &R::TrophyCabnetSpriteBronze},
      {NT::TrophyCabnetNotificationSilver, &R::TrophyCabnetSpriteSilver},
      {NT::TrophyCabnetNotificationPlatinum, &R::TrophyCabnetSpritePlatinum},
      {NT::TrophyCabnetNotificationGold, &R::TrophyCabnetSpriteGold},
      {NT::PrestigeMonumentNotification, &R::adsSprite},
      {NT::DogKennelNotification, &R::DogKennelSprite},
      {NT::PermitShopNotification, &R::PermitShopSprite},
      {NT::BaseBuildingNotification, &R::baseBuildingSprite},
      {NT::BaseBuildingUpgradeNotification, &R::baseBuildingSprite},
      {NT::GPSignInNotification, &R::GPSignInNotificationSprite},
      {NT::ViralityOnBoardingNotification, &R::ViralityStorySprite},
      {NT::PuzzlePieceFoundNotification, &R::ViralityNewPieceSprite},
  };
  ASSERT_EQ(std::size(rows), std::size_t(kNotificationTypeCount));
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(NotificationTypeName(row.type)));
    ASSERT_NE(refs.*row.sprite, nullptr);
    EXPECT_EQ(column->GetSprite(row.type), refs.*row.sprite);
  }
  EXPECT_EQ(column->GetSprite(NT(99)), refs.adsSprite);

  // The bubble shows it.
  auto stork = Add(NT::EasterStorkNotification, VT::EasterStorkView);
  EXPECT_EQ(Arrived(stork)->iconImage->sprite(), refs.EasterStorkSprite);
}

// Every icon and the background resolve by name, are set in the refs, show something and
// differ from one another.
TEST_F(NotificationColumnTest, EverySpriteResolvesAndShowsAnIcon) {
  std::vector<std::string> names = {bubbles_scene::kBubbleBackgroundSprite};
  for (const auto& field : NotificationRefs::Fields()) {
    names.push_back(bubbles_scene::kIconFolder + std::string(field.name));
    EXPECT_EQ(column->notificationRefs.Get()->*field.member, engine::ui::Sprites::Find(names.back())) << names.back();
  }
  std::set<std::vector<std::uint8_t>> pictures;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto sprite = engine::ui::Sprites::Find(name);
    ASSERT_NE(sprite, nullptr);
    const engine::Texture& texture = *sprite->texture();
    int covered = 0;
    std::set<std::uint32_t> colours;
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < texture.height(); ++y)
      for (int x = 0; x < texture.width(); ++x) {
        const engine::Color32 p = texture.GetPixel(x, y);
        bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        if (p.a < 200) continue;
        ++covered;
        colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
      }
    EXPECT_GT(covered, texture.width() * texture.height() / 8);
    if (name != bubbles_scene::kBubbleBackgroundSprite) {
      EXPECT_GE(colours.size(), 2u);
    }
    pictures.insert(bytes);
  }
  EXPECT_EQ(pictures.size(), names.size());
}

// Nine bubbles down the right edge, clear of the top 80 and the bottom 280 units.
TEST_F(NotificationColumnTest, NineSlotsFitBetweenTheTopBarAndTheBottomBars) {
  for (int i = 0; i < 9; ++i) AddPackage();
  Run(12.0);
  ASSERT_EQ(Shown(), 9);
  auto* hud = static_cast<engine::ui::RectTransform*>(hudRoot->transform());
  const engine::Rect area = hud->rect();
  for (const auto& handle : column->notificationStack) {
    auto* bg = static_cast<engine::ui::RectTransform*>(handle->bgImage->transform());
    float top = -1e9f, bottom = 1e9f, right = -1e9f;
    for (const glm::vec3& corner : bg->WorldCorners()) {
      const glm::vec3 p = hud->InverseTransformPoint(corner);
      top = std::max(top, p.y), bottom = std::min(bottom, p.y), right = std::max(right, p.x);
    }
    EXPECT_LE(top, area.yMax() - 80.0f);
    EXPECT_GE(bottom, area.yMin() + 280.0f);
    EXPECT_LE(right, area.xMax());
    EXPECT_GE(right, area.xMax() - 40.0f);
  }
}

// A warning icon rocks 60 degrees about its up axis from its rest rotation and back, and
// starts from rest again when re-enabled.
TEST_F(NotificationColumnTest, WarningIconRocksFromItsRestRotation) {
  engine::GameObject* icon = engine::GameObject::Create("WarningIcon");
  icon->transform()->SetLocalRotation(engine::Rotation::Euler(0.0f, 10.0f, 0.0f));
  icon->AddComponent<WarningController>();
  auto yOf = [&] { return engine::Rotation::ToEuler(icon->transform()->localRotation()).y; };
  Run(1.0);
  EXPECT_NEAR(yOf(), 70.0f, 1.0f);
  Run(1.0);
  EXPECT_NEAR(yOf(), 10.0f, 1.0f);
  Run(0.5);
  icon->SetActive(false);
  icon->SetActive(true);
  EXPECT_NEAR(yOf(), 10.0f, 0.01f);
}

}  // namespace
