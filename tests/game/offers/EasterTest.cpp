// The Easter event in the whole game scene on an injected wall clock: the switch, the sale
// clock and the free dog, the bubbles and their counts, the egg button and the card, and
// sharing the card (its file, the write failing, the share's arguments).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/platform/ShareSheet.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/offers/EasterController.h"
#include "game/offers/EasterIsoController.h"
#include "game/offers/EasterViewController.h"
#include "game/ui/EasterDogNotificationView.h"
#include "game/ui/EasterStorkNotificationView.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::TimeSpan;

// Each SetUp puts the clock at this instant, so expected times can be worked out from it: a sale
// started at launch ends at kStart + 24 hours.
const DateTime kStart(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);

// Plays the Easter event in the full scene, with the clock, device, data folder and share sheet
// replaced by fakes. Launch sets the switch and starts the game, so whatever a test wants to find
// stored must be written between SetUp and Launch. The clock decides when the sale ends, but the
// game notices only while RunSeconds plays frames.
class EasterTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(kStart);
    DateTime::SetClock(clock);
    device = std::make_shared<engine::FakeDevice>();
    engine::Device::SetCurrent(device);
    // Named after the process id, so parallel runs don't share a data folder.
    persistent = fs::temp_directory_path() / ("marrowby_easter_" + std::to_string(::getpid()));
    engine::Paths::SetPersistentDataFolder(persistent);
    sheet = std::make_shared<engine::FakeShareSheet>();
    engine::ShareSheet::SetCurrent(sheet);
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    // SetUp doesn't replace the files and the resources, but the sharing tests do, so both are
    // given back here for all tests.
    engine::Files::SetCurrent(nullptr);
    engine::Resources::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    engine::ShareSheet::SetCurrent(nullptr);
    engine::Paths::Reset();
    DateTime::SetClock(nullptr);
    fs::remove_all(persistent);
  }

  void Launch(bool easter) {
    // Set before the launch, which builds the scene according to it. The value outlives the test,
    // so each test states the one it needs.
    Configs::kEasterEnabled = easter;
    ASSERT_TRUE(LaunchGame());
  }
  EasterController& Easter() { return *Game().easterController; }
  EasterViewController& View() { return Game().viewController->hudPanelViewController->easterViewController; }
  DogHouseController& Dogs() { return *Game().dogHouseController; }
  NotificationController& Notes() { return *Game().notificationController; }
  bool Listed(NotificationType type) { return Notes().IsNotificationAdded(type); }
  // Counts an object as shown only if its parents are active too. A null transform counts as not
  // shown.
  bool Shown(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
  // A free dog is told by its cost of 0. There is no separate flag to ask for here.
  bool DogFree() { return Dogs().GetEasterDogCost() == 0; }
  // Opens a bubble's view as a tap on the bubble would.
  template <class V>
  V* OpenBubble(NotificationType type, NotificationViewType view) {
    // Without the bubble there is no model to open a view for, so the result is null. It is also
    // null if the view opened is of another type than V.
    NotificationModel* model = Notes().GetNotificationModel(type);
    if (!model) return nullptr;
    auto opened = Game().viewController->CreateNotificationView(
        ViewController::GetNotificationViewModel(view, ViewObject(model), glm::vec3(0.0f), ViewTransition::BounceView));
    return opened ? dynamic_cast<V*>(opened->viewObject.Get()) : nullptr;
  }
  std::string Text(const engine::Handle<engine::ui::Text>& label) { return label ? label->text() : std::string(); }
  // Expected texts come from the language table, so the checks don't depend on the wording.
  std::string Key(const char* key) { return Language::Instance()->GetText(key); }

  std::shared_ptr<engine::FakeClockSource> clock;
  std::shared_ptr<engine::FakeDevice> device;
  std::shared_ptr<engine::FakeShareSheet> sheet;
  fs::path persistent;
};

TEST_F(EasterTest, TheSwitchDecidesButtonPropsBubblesPanelAndSaleClock) {
  struct Row {
    const char* name;
    bool on;
    float panelY;
  };
  // The two rows run the same steps, so each check that takes row.on must turn out opposite with
  // the switch on and off.
  for (const Row& row : {Row{"event off", false, 50.0f}, Row{"event on", true, 7.0f}}) {
    SCOPED_TRACE(row.name);
    // A game from the previous round must be gone before the fixture is rebuilt. In the first
    // round nothing has been launched yet, hence the question first.
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    TearDown();
    SetUp();
    Launch(row.on);
    RunSeconds(3.0);  // the egg's climb is over
    EXPECT_EQ(Shown(View().eggButton.Get()), row.on);
    // Asks for the props' own active flag, whatever state their parents are in.
    EXPECT_EQ(Game().isoController->isoRef->easterIsoController->propsObject->activeSelf(), row.on);
    EXPECT_EQ(Listed(NotificationType::EasterDogNotification), row.on);
    EXPECT_EQ(Listed(NotificationType::EasterStorkNotification), row.on);
    EXPECT_FLOAT_EQ(View().notificationPanel->localPosition().y, row.panelY);
    EXPECT_EQ(DatabaseManager::HasKey(Constants::EasterSaleStartTimeKey), row.on);
    EXPECT_FALSE(View().IsEasterCardOpen());

    // A day and more later the dog is freed only while the event runs.
    clock->Advance(TimeSpan::FromHours(25));
    RunSeconds(0.5);
    EXPECT_EQ(DogFree(), row.on);
    // The egg button obeys its callers only while the event runs.
    View().SetEasterEggButton(true);
    EXPECT_EQ(Shown(View().eggButton.Get()), row.on);
  }
}

TEST_F(EasterTest, TheSaleRunsADayFromTheFirstLaunchThenTheDogIsFreeWithinAFifthOfASecond) {
  Launch(true);
  EXPECT_EQ(DatabaseManager::GetTime(Constants::EasterSaleStartTimeKey, DateTime()), DateTime::Now());
  EXPECT_DOUBLE_EQ(Easter().GetRemainingTime(), 24 * 3600.0);
  // The day part is written while a full day or more is left, and dropped below that, as the next
  // string shows.
  EXPECT_EQ(Easter().GetRemainingTimeString(), "1:00:00:00");
  // Leaves 3723.5 seconds: 1 hour, 2 minutes, 3 seconds and a half that is cut off, not rounded
  // up.
  clock->Advance(TimeSpan::FromSeconds(24 * 3600 - 3723.5));
  EXPECT_EQ(Easter().GetRemainingTimeString(), "01:02:03");

  // A tenth of a second before the end: still on sale, whatever runs.
  clock->SetUtcNow(kStart + TimeSpan::FromHours(24) - TimeSpan::FromMilliseconds(100));
  // Five times the check interval is played, so several checks must find the sale still open while
  // the clock stands 100 ms before the end.
  RunSeconds(1.0);
  EXPECT_FALSE(DogFree());
  EXPECT_GT(Dogs().GetEasterDogCost(), 0);
  // At the end: free at the next check, at most 0.2 s on (the 30 fps frames land just past it).
  clock->SetUtcNow(kStart + TimeSpan::FromHours(24));
  RunSeconds(0.2 + 1.0 / 30.0);
  EXPECT_TRUE(DogFree());
  EXPECT_EQ(Easter().GetRemainingTimeString(), "00:00:00");
  clock->Advance(TimeSpan::FromHours(3));
  EXPECT_EQ(Easter().GetRemainingTimeString(), "00:00:00") << "a spent sale shows no negative time";
}

TEST_F(EasterTest, ALaterLaunchKeepsTheStoredStartAndABrokenOneRestartsTheSaleWithAnError) {
  struct Row {
    const char* name;
    bool broken;
    bool free;
  };
  // A start two days old puts the end of the one-day sale a day back, so the dog is free soon
  // after the launch. The unreadable one is replaced by the current time, so a full day lies ahead
  // again.
  for (const Row& row : {Row{"stored two days ago", false, true}, Row{"unreadable", true, false}}) {
    SCOPED_TRACE(row.name);
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    TearDown();
    SetUp();
    // Written after SetUp and before Launch, because the launch reads the stored start.
    if (row.broken)
      DatabaseManager::SetString(Constants::EasterSaleStartTimeKey, "not a time");
    else
      DatabaseManager::SetTime(Constants::EasterSaleStartTimeKey, kStart - TimeSpan::FromDays(2));
    Launch(true);
    RunSeconds(0.5);
    EXPECT_EQ(DogFree(), row.free);
    // The error must come in the broken round and must be absent in the other.
    EXPECT_EQ(LoggedError("EasterSaleStartTimeKeyNew"), row.broken);
    if (row.broken) {
      EXPECT_EQ(DatabaseManager::GetTime(Constants::EasterSaleStartTimeKey, DateTime()), kStart);
    }
  }
}

TEST_F(EasterTest, EachBubbleComesUntilItsViewClosedOnceAndTheDogsNotOnceTheDogIsOwned) {
  struct Row {
    const char* name;
    int dogCount, storkCount;
    bool dogOwned;
    bool dogBubble, storkBubble;
  };
  // A count of -1 means nothing is stored, 0 that the bubble is used up and 1 that it is still
  // due. In the last row both counts are 1, so owning the dog is the one reason its bubble stays
  // away.
  const Row rows[] = {
      {"first launch", -1, -1, false, true, true},
      {"both closed before", 0, 0, false, false, false},
      {"the dog closed before", 0, 1, false, false, true},
      {"the dog owned", 1, 1, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    TearDown();
    SetUp();
    if (row.dogCount >= 0) DatabaseManager::SetInt(Constants::EasterDogNotificationCountKey, row.dogCount);
    if (row.storkCount >= 0) DatabaseManager::SetInt(Constants::EasterStorkNotificationCountKey, row.storkCount);
    // The key of a bought dog is the common prefix followed by the dog's number, 14 for the Easter
    // dog.
    if (row.dogOwned) DatabaseManager::SetInt(std::string(DogHouseController::kDogPurchasedKey) + "14", 1);
    Launch(true);
    EXPECT_EQ(Listed(NotificationType::EasterDogNotification), row.dogBubble);
    EXPECT_EQ(Listed(NotificationType::EasterStorkNotification), row.storkBubble);
  }
}

TEST_F(EasterTest, ThePopupsShowTheirTextsAndClosingUsesUpTheirBubble) {
  Launch(true);
  RunSeconds(2.0);
  auto* dog = OpenBubble<EasterDogNotificationView>(NotificationType::EasterDogNotification,
                                                    NotificationViewType::EasterDogView);
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(Text(dog->headerText), Key("IntroducingBunny"));
  EXPECT_EQ(Text(dog->notifyText), Key("NotifyWhenFree"));
  EXPECT_EQ(Text(dog->dogCostText), std::to_string(Dogs().GetEasterDogCost()));
  EXPECT_EQ(dog->FreeInString, Key("FreeIn"));
  clock->Advance(TimeSpan::FromSeconds(61));
  // The view refreshes its timer while frames are played, so moving the clock alone would leave
  // the old text standing.
  RunSeconds(0.25);
  // 24 hours less 61 seconds is 23:58:59.
  EXPECT_EQ(Text(dog->timerText), Key("FreeIn") + ": 23:58:59");

  // The buy button closes the view, spends the bubble and opens the dog's kennel page.
  dog->OnPressBuyButton();
  EXPECT_FALSE(Listed(NotificationType::EasterDogNotification));
  // Read with a default of 1, so a count that was not stored fails the check as well.
  EXPECT_EQ(DatabaseManager::GetInt(Constants::EasterDogNotificationCountKey, 1), 0);
  // Gives the kennel page time to open before its panel is asked for.
  RunSeconds(1.0);
  EXPECT_TRUE(Game().viewController->tabViewController->IsTabPanelOpen());

  auto* stork = OpenBubble<EasterStorkNotificationView>(NotificationType::EasterStorkNotification,
                                                        NotificationViewType::EasterStorkView);
  ASSERT_NE(stork, nullptr);
  EXPECT_EQ(Text(stork->headerText), Key("IncreasedBirdRewards"));
  EXPECT_EQ(Text(stork->notifyText), Key("HappyEaster"));
  stork->OnClose();  // the back key's path
  EXPECT_FALSE(Listed(NotificationType::EasterStorkNotification));
  EXPECT_EQ(DatabaseManager::GetInt(Constants::EasterStorkNotificationCountKey, 1), 0);
  EXPECT_FALSE(Game().viewController->NotificationViewShown());
}

TEST_F(EasterTest, TheEggButtonClimbsIntoPlaceAndOpensTheCardThatTheBackKeyCloses) {
  Launch(true);
  engine::Transform* egg = View().eggButton.Get();
  ASSERT_NE(egg, nullptr);
  // The climb from a screen below: (374 + 960) / 700 s, easing out.
  View().Initialize();
  EXPECT_FLOAT_EQ(egg->localPosition().y, -EasterViewController::kScreenHeight);
  // The whole climb takes about 1.9 seconds. At an even speed of 700 a second the egg would be at
  // -960 + 700 = -260 now. Being above 0 already shows the fast start of the easing, and being
  // below 374 that it hasn't arrived.
  RunSeconds(1.0);
  EXPECT_LT(egg->localPosition().y, 374.0f);
  EXPECT_GT(egg->localPosition().y, 0.0f);
  // Two seconds in all, just past the 1.9, so the egg must rest exactly in its place.
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(egg->localPosition().y, 374.0f);

  // A tab is opened first so that the card has one to close, which is checked once its own opening
  // is over.
  Game().viewController->tabViewController->OpenTab(0);
  RunSeconds(1.0);
  View().OnEggButtonPress();
  EXPECT_TRUE(Game().IsEasterCardOpen());
  EXPECT_FALSE(Shown(egg));
  EXPECT_EQ(Text(View().shareTheLoveText), Key("ShareTheLove"));
  EXPECT_EQ(Text(View().greetingText), Key("HappyEaster"));
  // Read before any frame is played, while the card still has the scale its growth starts from.
  EXPECT_FLOAT_EQ(View().viewPanel->localScale().x, EasterViewController::kCardStartScale);
  RunSeconds(0.4);
  EXPECT_FALSE(Game().viewController->tabViewController->IsTabPanelOpen());
  EXPECT_FLOAT_EQ(View().viewPanel->localScale().x, EasterViewController::kCardScale);
  // These two tweens are still running after the card has grown to its size, so they are the loops
  // that go on while it is open.
  EXPECT_TRUE(engine::Tweens::IsTweening(View().eweSheep.Get()));
  EXPECT_TRUE(engine::Tweens::IsTweening(View().shareButton.Get()));

  // Opening it again starts its loops afresh instead of adding more.
  const std::size_t tweens = engine::Tweens::Count();
  View().HideEasterCard();
  View().ShowEasterCard();
  RunSeconds(0.4);
  EXPECT_EQ(engine::Tweens::Count(), tweens);

  EXPECT_TRUE(Game().viewController->RemoveViewByNativeBackButton());
  EXPECT_FALSE(Game().IsEasterCardOpen());
  EXPECT_TRUE(Shown(egg));
  // Closing must also stop the loops, or they would go on moving a hidden card.
  EXPECT_FALSE(engine::Tweens::IsTweening(View().eweSheep.Get()));
}

TEST_F(EasterTest, TheEggButtonWaitsOutTheTutorial) {
  // Stored before the launch, so that the game starts in the tutorial.
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", false);
  Launch(true);
  ASSERT_TRUE(Game().IsTutorialMode);
  // Longer than the egg's climb, so a button still hidden is held back by the tutorial and not by
  // its animation.
  RunSeconds(3.0);
  EXPECT_FALSE(Shown(View().eggButton.Get()));
  Game().TutorialLastStep();
  EXPECT_TRUE(Shown(View().eggButton.Get()));
}

// --- Sharing -------------------------------------------------------------------------------

class EasterShareTest : public EasterTest {
 protected:
  // The files in memory are put in place after the launch and before the share, so the card's
  // write lands in them and the disk stays untouched.
  void LaunchAndShare() {
    Launch(true);
    files = std::make_shared<engine::MemoryFiles>();
    engine::Files::SetCurrent(files);
    View().ShowEasterCard();
    View().OnShareLoveButtonPress();
  }
  std::shared_ptr<engine::MemoryFiles> files;
};

TEST_F(EasterShareTest, TheCardIsWrittenToTheDataFolderAndSharedATenthOfASecondLater) {
  // Set before sharing, because both values turn up in the request: the link as its text and the
  // identifier in front of ".imagesharing".
  Configs::SetBundleIndentifier("com.example.farm");
  Configs::SetEasterCardShortLink("https://example.com/egg");
  LaunchAndShare();
  const fs::path file = persistent / "HappyEaster.gif";
  EXPECT_EQ(Easter().path, file.string());
  const std::optional<engine::Bytes> card = engine::Resources::Current().LoadBytes("Files/HappyEaster");
  ASSERT_TRUE(card) << "the build makes the card";
  EXPECT_EQ(files->TryReadBytes(file), card);
  // The card closes at once; the share waits.
  EXPECT_FALSE(View().IsEasterCardOpen());
  // Nothing may reach the sheet before a frame has been played, even though the card has already
  // been written.
  EXPECT_TRUE(sheet->requests.empty());
  // Twice the tenth of a second that the share waits, which leaves room for the frame it falls on.
  RunSeconds(0.2);
  EXPECT_EQ(sheet->requests, (std::vector<engine::ShareSheet::Request>{{file.string(), "Happy Easter!",
                                                                        "https://example.com/egg\n", "image/*",
                                                                        "com.example.farm.imagesharing"}}));
  // The identifier is kept for the whole process, so the built one is put back for the tests that
  // follow.
  Configs::SetBundleIndentifier(Configs::kBuiltBundleIdentifier);
}

TEST_F(EasterShareTest, AFailedWriteOrAMissingCardIsLoggedAndTheShareIsRefused) {
  struct Row {
    const char* name;
    bool failWrite, missingCard;
    const char* logged;
  };
  const Row rows[] = {
      {"the write fails", true, false, "could not be written"},
      {"no card in the resources", false, true, "missing from the resources"},
  };
  // Each row breaks a different step: the first has a card but can't store it, the second has
  // nothing to store. Both must end without a file and without a request.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    TearDown();
    SetUp();
    Launch(true);
    files = std::make_shared<engine::MemoryFiles>();
    files->SetFailWrites(row.failWrite);
    engine::Files::SetCurrent(files);
    // Swapped in after the launch, so the scene was still built from the usual resources and only
    // what is loaded from here on finds nothing.
    if (row.missingCard) engine::Resources::SetCurrent(std::make_shared<engine::MemoryResources>());
    View().ShowEasterCard();
    // Calls the share directly, without the button's own handling of the card view.
    View().ShareEasterCard();
    RunSeconds(0.2);
    EXPECT_TRUE(LoggedError(row.logged));
    EXPECT_FALSE(files->FileExists(persistent / "HappyEaster.gif"));
    // A second error, from the delayed share itself: it looks for the file once its wait is over
    // and gives up when it isn't there. That is why frames are played before the log is read.
    EXPECT_TRUE(LoggedError("File not found at " + (persistent / "HappyEaster.gif").string()));
    EXPECT_TRUE(sheet->requests.empty());
  }
}

}  // namespace
