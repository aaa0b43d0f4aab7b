/*
 * Runs the game scene against a test ads service and follows a video offer from its listing to its
 * end: turned down, watched and collected, or used to open its sponsor's link. The service plays
 * the network's part: it loads a video, goes offline, or ends a shown video with its reward.
 * Launch comes first, then EnsureVideo where a video is to be played, then OpenOffer, and only
 * then can the dialog's buttons be looked up. Buttons act over frames, so the tests run the scene
 * for a moment before they read the notification list, the silos, the ad counters or the wallet.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/CurrencyController.h"
#include "game/core/EventManager.h"
#include "game/core/RewardType.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/offers/VideoAdsController.h"
#include "game/offers/cAdsManager.h"
#include "game/ui/AdsNotificationModel.h"
#include "game/ui/AdsViewController.h"
#include "game/ui/InternetWarningView.h"
#include "game/ui/NotificationController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"
#include "support/AdsTestSupport.h"
#include "support/GameSceneFixture.h"

// The members are public because the lambdas in the first test's table reach them through a plain
// AdsViewTest reference, which protected access would not allow from a test's derived class.
class AdsViewTest : public GameSceneFixture {
 public:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ads.Install();
  }
  // Undoes SetUp in reverse order: the ads service was installed on top of the scene fixture and
  // so is removed before it.
  void TearDown() override {
    ads.Uninstall();
    GameSceneFixture::TearDown();
  }
  // The game, its ads service started, no video loaded yet.
  void Launch() {
    ASSERT_TRUE(LaunchGame());
    ads.Start();
  }
  // A rewarded video is loaded (after a shown one, once the facade has asked again).
  void EnsureVideo() {
    RunSeconds(1.0);
    // A video left over from an earlier turn is kept, for example when the offer was declined
    // without watching. That lets the loops call this in each turn without loading twice.
    if (!cAdsManager::Instance().IsVideoAdAvailable()) {
      ASSERT_TRUE(ads.LoadVideo());
    }
  }
  AdsTestSupport ads;
  // Makes the fixture's RunSeconds callable from the table's lambdas.
  void Run(double seconds) { RunSeconds(seconds); }
  // The facade's reward for a video shown at this placement.
  void Reward(AdPlacement placement) {
    // The event is raised without any video being shown and carries Cash and 0 whatever the open
    // offer holds; only the placement varies.
    EventManager::DoGiveRewardOnVideo(placement, RewardType::Cash, 0);
    RunSeconds(0.1);
  }

  // Lists an offer and opens its dialog.
  AdsViewController* OpenOffer(RewardType kind, double quantity, std::shared_ptr<SponsorData> sponsor = nullptr) {
    // Returns the dialog's controller, found upwards from its watch button, or null when no such
    // button exists. Without a sponsor argument the offer has none.
    auto& notifications = *Game().notificationController;
    // Drops an offer still listed from before, so the one added here is the only one OfferListed
    // can mean.
    notifications.RemoveNotification(NotificationType::AdsNotification);
    // The list and the dialog get the same model object, so closing the dialog can take exactly
    // this offer off the list.
    std::shared_ptr<NotificationModel> model = std::make_shared<AdsNotificationModel>(kind, quantity, std::move(sponsor));
    notifications.AddNotification(model);
    ViewController::Instance().CreateNotificationView(ViewController::GetNotificationViewModel(
        NotificationViewType::WatchVideoView, model, glm::vec3(0.0f), ViewTransition::NotificationView));
    RunSeconds(0.5);
    engine::GameObject* button = engine::GameObject::Find("AdsWatchButton");
    return button ? button->GetComponentInParent<AdsViewController>() : nullptr;
  }
  // Null stands for a missing button as well as for one that is hidden, so the tests can read null
  // as "not there for the player".
  static engine::ui::Button* ButtonNamed(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy() ? object->GetComponent<engine::ui::Button>() : nullptr;
  }
  bool OfferListed() const {
    return GameController::SharedInstance().notificationController->IsNotificationAdded(
        NotificationType::AdsNotification);
  }
  bool SilosEnabled() { return Game().isoController->siloApplicationController->silosEnabled; }
  // Waits after each removal so that one view has time to go before the next is asked about.
  void CloseAllViews() {
    while (ViewController::Instance().ViewShown()) {
      ViewController::Instance().RemoveView();
      RunSeconds(0.5);
    }
  }
};

TEST_F(AdsViewTest, EveryWayOutClosesTheOfferAndSwitchesTheSilosBackOn) {
  struct Case {
    const char* name;
    bool online, loaded;
    // A plain function pointer, so the lambdas capture nothing and get the running test as their
    // argument.
    void (*leave)(AdsViewTest&);
    bool newWait;  // the offers are scheduled again
    bool warned;
  };
  // The order matters: the first case needs no video to be available, so it has to run before any
  // case that calls EnsureVideo.
  const Case cases[] = {
      {"watch without a video", true, false, [](AdsViewTest&) { ButtonNamed("AdsWatchButton")->Press(); }, false,
       false},
      {"no thanks", true, true, [](AdsViewTest&) { ButtonNamed("AdsNoThanksButton")->Press(); }, true, false},
      {"the back key", true, true, [](AdsViewTest&) { ViewController::Instance().RemoveViewByNativeBackButton(); },
       true, false},
      {"watch while offline", false, true, [](AdsViewTest&) { ButtonNamed("AdsWatchButton")->Press(); }, false, true},
      {"collect", true, true,
       [](AdsViewTest& t) {
         // The collect button appears only once the reward is earned, so the video is shown and
         // closed first and the dialog gets a moment to change its buttons.
         ButtonNamed("AdsWatchButton")->Press();
         ASSERT_TRUE(t.ads.EarnAndClose());
         t.Run(0.1);
         ButtonNamed("AdsCollectButton")->Press();
       },
       true, false},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.loaded) EnsureVideo();
    // Set after EnsureVideo, so the offline case still loads its video while connected and then
    // lacks only the connection.
    ads.SetOnline(c.online);
    ASSERT_NE(OpenOffer(RewardType::GoldenWool, 50), nullptr);
    VideoAdsController& videos = *Game().videoAdsController;
    // Both values are put in the off state by hand before leaving. Silos found on afterwards, or
    // showAds found true, can then only come from the way the offer was closed.
    videos.showAds = false;
    Game().isoController->DisableSilos();
    c.leave(*this);
    RunSeconds(0.5);
    EXPECT_TRUE(SilosEnabled());
    EXPECT_FALSE(OfferListed());
    // Declining, the back key and collecting turn showAds on again; the two cases where pressing
    // watch shows no video leave it false.
    EXPECT_EQ(videos.showAds, c.newWait);
    EXPECT_EQ(Frames().FindObjectOfType<InternetWarningView>() != nullptr, c.warned);
    // Clears what the case left open, such as the internet warning, before the next turn opens its
    // own dialog.
    CloseAllViews();
    ads.SetOnline(true);
  }
}

TEST_F(AdsViewTest, AWatchedVideoCountsAndOnlyTheOffersOwnRewardIsCollected) {
  Launch();
  EnsureVideo();
  ASSERT_NE(OpenOffer(RewardType::GoldenWool, 50), nullptr);
  ButtonNamed("AdsWatchButton")->Press();
  RunSeconds(0.1);
  // Counted already when the video is shown, before any reward is earned; the last line of the
  // test checks that collecting doesn't count it a second time.
  EXPECT_EQ(Game().videoAdsController->adsWatchedLifeTime, 1);
  EXPECT_FALSE(SilosEnabled()) << "the video is not time away";
  EXPECT_TRUE(OfferListed()) << "the dialog waits for the reward";

  Reward(AdPlacement::AdsOnSpin);
  EXPECT_EQ(ButtonNamed("AdsCollectButton"), nullptr) << "another placement's reward";
  EXPECT_NE(ButtonNamed("AdsWatchButton"), nullptr);
  ASSERT_TRUE(ads.EarnAndClose());
  RunSeconds(0.1);
  EXPECT_EQ(ButtonNamed("AdsWatchButton"), nullptr);
  engine::ui::Button* collect = ButtonNamed("AdsCollectButton");
  ASSERT_NE(collect, nullptr);
  // Read just before the press, so the difference is the offer's 50 alone, within half a unit.
  const double wool = Game().currencyController->GoldenWool();
  collect->Press();
  RunSeconds(1.0);
  EXPECT_NEAR(Game().currencyController->GoldenWool(), wool + 50, 0.5);
  ASSERT_EQ(Game().videoAdsController->collected.size(), 1u);
  EXPECT_EQ(Game().videoAdsController->collected[0].kind, RewardType::GoldenWool);
  EXPECT_EQ(Game().videoAdsController->adsWatchedLifeTime, 1);
}

// Each link is pressed after a watched video. An address opens only with an http or https scheme,
// in upper or lower case, and a host; a missing scheme or host, another scheme or a space in the
// address is refused with a logged warning.
TEST_F(AdsViewTest, TheSponsorsTileShowsWithTheRewardAndOpensOnlyWebAddresses) {
  struct Case {
    const char* link;
    bool opened;
  };
  const Case cases[] = {
      {"https://sponsor.example/offer?id=3", true},
      {"HTTP://sponsor.example", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https:///no-host", false},
      {"sponsor.example", false},
      {"https://spon sor.example", false},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    auto sponsor = std::make_shared<SponsorData>();
    sponsor->id = 7;
    sponsor->iconIndex = 9;  // past the icons: the last one
    sponsor->headerText = "Header";
    sponsor->link = c.link;
    EnsureVideo();
    AdsViewController* view = OpenOffer(RewardType::Cash, 2e6, sponsor);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ButtonNamed("AdsSponsorButton"), nullptr) << "hidden before the reward";
    // Kept from before the reward: showing the sponsor's tile moves the view up by 60, and
    // collecting must bring it back to exactly this height.
    const glm::vec3 start = view->transform()->localPosition();
    ButtonNamed("AdsWatchButton")->Press();
    ASSERT_TRUE(ads.EarnAndClose());
    RunSeconds(0.1);
    engine::ui::Button* open = ButtonNamed("AdsSponsorButton");
    ASSERT_NE(open, nullptr);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().y, start.y + 60);
    ASSERT_NE(view->sponsordIcon.Get(), nullptr);
    EXPECT_EQ(view->sponsordIcon->sprite(), UIIconsData::Instance()->sponsorIconSprites.back());
    // The list of requested addresses keeps growing over the cases, so the check compares its size
    // before and after this press: one more for an accepted link, none for a refused one.
    const auto before = engine::Device::Current().RequestedURLs().size();
    // Emptied so that a warning from an earlier case can't be taken for one caused by this press.
    logged.clear();
    open->Press();
    EXPECT_EQ(engine::Device::Current().RequestedURLs().size(), before + (c.opened ? 1 : 0));
    const bool warned = std::any_of(logged.begin(), logged.end(),
                                    [](const Logged& l) {
      return l.type == engine::LogType::Warning && l.message.find("is no web address") != std::string::npos;
    });
    EXPECT_EQ(warned, !c.opened);
    // Opening the link doesn't end the offer: the reward is still there to be collected.
    ButtonNamed("AdsCollectButton")->Press();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().y, start.y) << "hiding the tile moves the view back";
    CloseAllViews();
  }
}
