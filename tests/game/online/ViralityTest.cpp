// The pet story on the real tab panel, views and kennel: the puzzle counters, the onboarding
// check, the story's order and timings, the puzzle with its detective, the unlock and the
// share, and the kennel's reveal button.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Png.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ShareSheet.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/online/ViralityController.h"
#include "game/online/ViralityPuzzleController.h"
#include "game/scenes/ViralityScene.h"
#include "game/ui/PuzzlePieceFoundNotificationModel.h"
#include "game/ui/ViralityOnBoardingNotificationModel.h"
#include "game/ui/ViralityOnBoardingViewController.h"
#include "game/ui/ViralityPuzzlePieceFoundViewController.h"
#include "game/ui/ViralityPuzzleViewController.h"
#include "game/ui/ViralityShareUnlockedPetView.h"
#include "game/ui/ViewModel.h"
#include "tests/game/farm/KennelFixture.h"

namespace {

using NT = NotificationType;

constexpr int kPet = ViralityController::kPetId;
// The detective charges this in golden biscuits, so the puzzle tests fill the purse with exactly
// this amount or with one less.
constexpr int kPetPrice = 1000;

// Adds the story's pet, its views and a fake share sheet to the kennel. SetUp leaves the virality
// controller unmade: each test first stores the pieces and flags it needs and then calls Make(),
// because Initialize already acts on them.
class ViralityTest : public KennelFixture {
 protected:
  void SetUp() override {
    KennelFixture::SetUp();
    auto pet = Dog(kPet, kPetPrice);
    // The kennel test reaches this cell with Centre(5), so the two numbers must stay equal.
    pet->orderID = 5;
    house->AddDogData(pet);
    virality_scene::RegisterViralityViews();
    sheet = std::make_shared<engine::FakeShareSheet>();
    engine::ShareSheet::SetCurrent(sheet);
  }
  // The sheet is installed through a static call and would outlive the test if it were not cleared
  // here.
  void TearDown() override {
    engine::ShareSheet::SetCurrent(nullptr);
    KennelFixture::TearDown();
  }

  // The controller goes into the registry before Initialize runs, so that whatever Initialize
  // reaches through Game() finds this one. An offer can be made within this call, so a test that
  // counts bubbles must prepare its state beforehand.
  ViralityController& Make() {
    virality = engine::GameObject::Create("World")->AddComponent<ViralityController>();
    Game().viralityController = virality;
    virality->Initialize();
    return *virality;
  }
  // Writes the raw counts without any range check, which lets a test store a pair such as 9/3. The
  // tests call it before the puzzle controller is built, since the counts are read then.
  static void StorePieces(int found, int claimed) {
    DatabaseManager::SetInt(Constants::ViralityPuzzlePiecesFound, found);
    DatabaseManager::SetInt(Constants::ViralityPuzzlePiecesClaimed, claimed);
  }
  static void SeeStory() { DatabaseManager::SetBool(Constants::ViralitySeenTheStory, true); }
  ViralityPuzzleController& Puzzle() { return *virality->viralityPuzzleController; }

  // Null stands both for an empty stack and for a top view of another type, so a null result means
  // that V is not on top, not that nothing is open.
  template <class V>
  V* TopNotificationView() {
    if (controller->notificationViewStack.empty()) return nullptr;
    return dynamic_cast<V*>(controller->notificationViewStack.back()->viewObject.Get());
  }
  ViralityPuzzleViewController* PuzzlePage() {
    return dynamic_cast<ViralityPuzzleViewController*>(Page(HudView::ViralityPuzzleView));
  }
  bool PuzzleShown() { return tabs->IsTabPanelOpen() && TabsFixture::Shown() == Page(HudView::ViralityPuzzleView); }
  // Presses the named button under the root.
  static void Press(engine::GameObject* root, const std::string& name) {
    // The first button with the name is pressed and the return skips the failure below. A missing
    // button marks the test as failed but lets it run on.
    for (auto* button : root->GetComponentsInChildren<engine::ui::Button>(true))
      if (button->gameObject()->Name() == name) return button->Press();
    ADD_FAILURE() << "no button " << name;
  }
  // This name hides KennelFixture::Events, which returns the events' parameters as texts. Tests
  // that want those texts must write the qualified name.
  int Events(const std::string& name) const { return ScreenEvents(name); }
  // Piece numbers in the order they were sent, taken from one sink so that an event recorded by
  // several is counted once. An event without the number shows up as -1 instead of being dropped.
  std::vector<int> PiecesSent() const {
    std::vector<int> out;
    for (const AnalyticsEvent& e : analytics->events)
      if (e.sink == "engine" && e.name == "Zovad_Puzzle") out.push_back(e.params.value("Piece Unlocked", -1));
    return out;
  }
  int Bubbles(NT type) { return Game().notificationController->NotificationAddedCount(type); }
  void Run(double seconds) { Frames().Advance(seconds, 30); }

  // The component belongs to its game object. Tests that call Make() in a loop destroy that object
  // each round, and the pointer is stale until the next Make().
  ViralityController* virality = nullptr;
  std::shared_ptr<engine::FakeShareSheet> sheet;
};

// --- The counters ----------------------------------------------------------------------------------

TEST_F(ViralityTest, StoredPiecesAreReadWithTheirDefaultsAndBroughtIntoRange) {
  struct Case {
    int found, claimed;  // stored; -1 for none
    int expectFound, expectClaimed;
    bool logged;
  };
  // Found is held within 0 to 6 and claimed within 0 to found: 9/3 becomes 6/3, -2/0 becomes 0/0
  // and 2/5 becomes 2/2. Those three log an error, while 6/6, the top of both ranges, is accepted
  // silently.
  const Case cases[] = {
      {-1, -1, 1, 0, false},  // a new save has its first piece
      {4, 2, 4, 2, false},   {6, 6, 6, 6, false},
      {9, 3, 6, 3, true},    {-2, 0, 0, 0, true},  {2, 5, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.found) + "/" + std::to_string(c.claimed));
    // A new store for each case, since the first one needs both keys to be absent and later ones
    // must not see their predecessor's counts.
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    // Found alone decides whether anything is stored, so -1 cannot serve as a stored value here;
    // the negative case uses -2 for that reason.
    if (c.found != -1) StorePieces(c.found, c.claimed);
    // Must come before the construction, because the constructor reads the store and logs the
    // corrections.
    logged.clear();
    ViralityPuzzleController puzzle;
    EXPECT_EQ(puzzle.TotalPuzzlePieces(), c.expectFound);
    EXPECT_EQ(puzzle.PuzzlePiecesClaimed(), c.expectClaimed);
    EXPECT_EQ(std::any_of(logged.begin(), logged.end(), [](const Logged& l) { return l.type == engine::LogType::Error; }),
              c.logged);
  }
}

TEST_F(ViralityTest, PiecesArePlacedUpToThoseFoundAndTheCloudStateReadsTheStore) {
  ViralityPuzzleController puzzle;
  // Before the first save the cloud state reports none found while the game holds one.
  EXPECT_EQ(puzzle.TotalPuzzlePieces(), 1);
  EXPECT_EQ(ViralityPuzzleController::GetUserState(),
            (ViralityPuzzleController::UserState{
                {"ViralityPuzzlePiecesClaimed", "0"}, {"ViralityPuzzlePiecesFound", "0"}, {"ViralitySeenTheStory", "0"}}));
  int raised = 0;
  EventManager::PuzzlePieceFoundNotification.Subscribe([&] { ++raised; });
  puzzle.FireNewPieceFoundNotification();  // none placed yet
  puzzle.ClaimPuzzlePiece();
  // One piece is found and already placed, so this second claim has nothing to place and the count
  // stays at 1.
  puzzle.ClaimPuzzlePiece();
  EXPECT_EQ(puzzle.PuzzlePiecesClaimed(), 1);
  puzzle.FireNewPieceFoundNotification();  // all found are placed
  EXPECT_EQ(raised, 0);
  // With one piece placed and three now found, neither of the conditions that kept the two earlier
  // calls silent holds, and the event is raised.
  puzzle.CheckForNewPieceFound(2);
  EXPECT_EQ(puzzle.TotalPuzzlePieces(), 3);
  EXPECT_EQ(raised, 1);
  // However large the argument, the count stops at six, the same upper end that stored values are
  // held to.
  puzzle.CheckForNewPieceFound(40);
  EXPECT_EQ(puzzle.TotalPuzzlePieces(), 6);
  puzzle.ClaimAllPuzzlePieces();
  SeeStory();
  // GetUserState is static and reads the store, so the two sixes prove that the counts were
  // written there and not just kept in the controller.
  EXPECT_EQ(ViralityPuzzleController::GetUserState(),
            (ViralityPuzzleController::UserState{
                {"ViralityPuzzlePiecesClaimed", "6"}, {"ViralityPuzzlePiecesFound", "6"}, {"ViralitySeenTheStory", "1"}}));
}

// --- The onboarding ----------------------------------------------------------------------------------

TEST_F(ViralityTest, AnyDogBoughtOffersTheStoryOnceAtOnce) {
  struct Case {
    const char* name;
    bool fired, seen;
    int bubbles;
  };
  // Whether the story was seen decides alone: an offer made earlier but not followed up is made
  // again, and a seen story gets none even if no offer was ever recorded.
  const Case cases[] = {{"fresh", false, false, 1}, {"offered before", true, false, 1}, {"seen", true, true, 0},
                        {"seen without offer", false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bubbles live in this controller, so a new one keeps the previous case's bubble out of
    // the count.
    Game().notificationController = std::make_shared<NotificationController>(nullptr);
    analytics->events.clear();
    DatabaseManager::SetBool(Constants::viralityNotificationFired, c.fired);
    DatabaseManager::SetBool(Constants::ViralitySeenTheStory, c.seen);
    // Set before Make() because the check happens inside Initialize; no time passes before the
    // bubble is counted.
    house->isAnyDogPurchased = true;
    Make();
    EXPECT_EQ(Bubbles(NT::ViralityOnBoardingNotification), c.bubbles);
    EXPECT_EQ(Events("UI_Zovad_Impression"), c.bubbles);
    // Polling is off in the seen cases too, where there is nothing left to offer.
    EXPECT_FALSE(virality->IsPolling());
    if (c.bubbles) {
      EXPECT_TRUE(DatabaseManager::GetBool(Constants::viralityNotificationFired, false));
      EXPECT_TRUE(DatabaseManager::GetBool(Constants::IsAlreadyNotifyForCurrentLevel, false));
    }
    engine::Destroy(virality->gameObject());
    Frame();
  }
}

TEST_F(ViralityTest, TheStoryRunsInOrderWithItsTimingsAndEndsInThePuzzle) {
  Make();
  // While the story is unseen, asking for the puzzle opens the story's view instead.
  // IsSolvePuzzleUser then holds, and the puzzle follows at the story's end.
  virality->ShowPuzzleView();
  Frame();
  auto* story = TopNotificationView<ViralityOnBoardingViewController>();
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(story->IsSolvePuzzleUser());
  EXPECT_EQ(Bubbles(NT::ViralityOnBoardingNotification), 1) << "showing it offers it";
  EXPECT_TRUE(Shown(story->helpMePanel));
  EXPECT_FALSE(Shown(story->storyPanel));

  Press(story->gameObject(), "ViralityHelpButton");
  EXPECT_EQ(Events("UI_Zovad_Help_OptIn"), 1);
  EXPECT_TRUE(DatabaseManager::GetBool(Constants::IsUserTakenToKennel, false));
  EXPECT_TRUE(DatabaseManager::GetBool(Constants::ViralitySeenTheStory, false)) << "seen as soon as it starts";
  EXPECT_FALSE(Shown(story->helpMePanel));
  EXPECT_FALSE(Shown(story->tapToContinueButton));
  auto x = [&](int panel) { return story->storyPanels[panel]->anchoredPosition().x; };
  // The panels wait 800 units off centre on alternating sides and slide to x = 0 when their turn
  // comes.
  EXPECT_FLOAT_EQ(x(0), -800.0f);
  EXPECT_FLOAT_EQ(x(1), 800.0f);
  EXPECT_FLOAT_EQ(x(2), -800.0f);

  // 0.2 s, the background's 1-s fade, 0.5 s: the first panel comes in with the tap button.
  Run(1.6);
  // The waits add up to 0.2 + 1 + 0.5 = 1.7 s, so at 1.6 s the panel has not moved. The next
  // check, at 2.1 s, leaves it 0.4 s to slide in.
  EXPECT_FLOAT_EQ(x(0), -800.0f);
  EXPECT_FALSE(Shown(story->tapToContinueButton));
  Run(0.5);
  EXPECT_NEAR(x(0), 0.0f, 0.5f);
  EXPECT_TRUE(Shown(story->tapToContinueButton));
  // Each of the first two panels moves on by itself 1 + 4 s after it came.
  const struct {
    // Seconds since the help button was pressed, not since the previous step.
    double at;
    // StoryIndex counts from 1 for the first panel, while x() takes the panel's index from 0.
    int index;
  } steps[] = {{6.6, 1}, {6.8, 2}, {11.6, 2}, {11.8, 3}, {30.0, 3}};
  // The 1.6 s and 0.5 s already run. The first panel came at 1.7 s, so the second is due at 6.7 s
  // and the third at 11.7 s; the steps look 0.1 s before and after each. The one at 30 s shows
  // that the third panel does not move on by itself.
  double now = 2.1;
  for (const auto& step : steps) {
    Run(step.at - now);
    now = step.at;
    EXPECT_EQ(story->StoryIndex(), step.index) << "at " << step.at << " s";
  }
  EXPECT_NEAR(x(1), 0.0f, 0.5f);
  EXPECT_NEAR(x(2), 0.0f, 0.5f);

  // The third waits for the tap; the story then ends, the view closes with its bubble and
  // the puzzle opens in the tab panel.
  Press(story->gameObject(), "ViralityStoryTapButton");
  // One past the last panel: the story is over, though its view is still up at 0.4 s and gone by
  // 0.7 s.
  EXPECT_EQ(story->StoryIndex(), 4);
  Run(0.4);
  EXPECT_NE(TopNotificationView<ViralityOnBoardingViewController>(), nullptr);
  Run(0.3);
  EXPECT_EQ(TopNotificationView<ViralityOnBoardingViewController>(), nullptr);
  EXPECT_EQ(Bubbles(NT::ViralityOnBoardingNotification), 0);
  Settle();
  EXPECT_TRUE(PuzzleShown());
  EXPECT_TRUE(PuzzlePage()->isUserOpened);
}

TEST_F(ViralityTest, AfterTheStoryTheBubbleAndTheRevealButtonOpenThePuzzleAndTheViewShowsUnchanged) {
  SeeStory();
  Make();
  ViralityOnBoardingNotificationModel bubble;
  EXPECT_TRUE(bubble.OpenOwnView());
  Settle();
  EXPECT_TRUE(PuzzleShown());
  EXPECT_TRUE(controller->notificationViewStack.empty());
  EXPECT_EQ(Events("UI_Zovad_Impression"), 0) << "nothing is offered again";

  // The story's view opened once more starts neither the help-me panel nor the story.
  tabs->HideTab(false);
  Settle();
  // The view is created directly because ShowPuzzleView goes straight to the puzzle once the story
  // has been seen.
  controller->CreateNotificationView(ViewController::GetNotificationViewModel(
      NotificationViewType::ViralityOnBoardingView, true, {}, ViewTransition::NotificationView));
  Frame();
  auto* story = TopNotificationView<ViralityOnBoardingViewController>();
  ASSERT_NE(story, nullptr);
  EXPECT_FALSE(Shown(story->helpMePanel));
  EXPECT_FALSE(Shown(story->storyPanel));
  // With a view up the bubble's tap opens nothing, so its bubble stays.
  EXPECT_FALSE(bubble.OpenOwnView());
  Settle();
  EXPECT_FALSE(tabs->IsTabPanelOpen());
}

// --- The puzzle --------------------------------------------------------------------------------------

TEST_F(ViralityTest, OnePlacedPieceShowsNoneAndMoreShowThatMany) {
  for (int claimed : {0, 1, 2, 3}) {
    SCOPED_TRACE(claimed);
    // Four found leaves at least one piece waiting in every round, so the page must count the
    // placed pieces and not the found ones.
    StorePieces(4, claimed);
    SeeStory();
    Make();
    virality->ShowPuzzleView();
    Settle();
    ViralityPuzzleViewController* page = PuzzlePage();
    ASSERT_TRUE(PuzzleShown());
    int shown = 0;
    for (const auto& piece : page->piecesList) shown += piece->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, claimed >= 2 ? claimed : 0);
    EXPECT_TRUE(Shown(page->detectivePanel));
    EXPECT_EQ(page->detectivePriceText->text(), std::to_string(kPetPrice));
    tabs->HideTab(false);
    Settle();
    engine::Destroy(virality->gameObject());
    Frame();
  }
}

TEST_F(ViralityTest, TheDetectiveAtTwoBuysThePetAndPlacesThreeToSixThenOnlyTheUnlockLeads) {
  StorePieces(2, 2);
  SeeStory();
  // Exactly the price, the lowest balance that is accepted; it leaves the purse at 0.
  currencies->goldenBiscuit = kPetPrice;
  Make();
  virality->ShowPuzzleView();
  Settle();
  ViralityPuzzleViewController* page = PuzzlePage();
  Press(page->gameObject(), "HireDetectiveButton");
  // The payment, the pet and the found count are settled within the press itself. Placing the
  // pieces takes time and is checked after the run below.
  EXPECT_DOUBLE_EQ(currencies->goldenBiscuit, 0.0);
  EXPECT_TRUE(virality->IsPetOwned());
  EXPECT_EQ(Puzzle().TotalPuzzlePieces(), 6);
  EXPECT_EQ(DatabaseManager::GetInt(Constants::ViralityPuzzlePiecesFound, 0), 6) << "stored with the biscuits";

  Run(8.0);
  EXPECT_EQ(Puzzle().PuzzlePiecesClaimed(), 6);
  // Each placement sends its own number. Pieces 1 and 2 were stored as placed, so the list begins
  // at 3.
  EXPECT_EQ(PiecesSent(), (std::vector<int>{3, 4, 5, 6}));
  for (const auto& piece : page->piecesList) {
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_NEAR(piece->transform()->localScale().x, 1.0f, 1e-4f);
  }
  EXPECT_EQ(page->countText->text(), "6/6");
  EXPECT_EQ(DatabaseManager::GetInt(Constants::ViralityPuzzlePiecesClaimed, 0), 6);
  ASSERT_TRUE(Shown(page->unlockPetButton));
  EXPECT_NEAR(page->unlockPetButton->transform()->localScale().x, 0.8f, 1e-4f);
  EXPECT_FALSE(Shown(page->detectivePanel));
  EXPECT_FALSE(Shown(page->findMorePiecesButton));
  EXPECT_FALSE(page->remainingText->gameObject()->activeSelf());

  // The close button, the view's own close and the back key stop answering.
  Press(page->gameObject(), "ViralityPuzzleCloseButton");
  page->OnClose();
  // The call reports true and yet the puzzle stays open, as the check after Settle() shows.
  EXPECT_TRUE(controller->RemoveViewByNativeBackButton());
  Settle();
  EXPECT_TRUE(PuzzleShown());
  EXPECT_EQ(Events("Dragon_Purchased"), 1);
}

TEST_F(ViralityTest, TheDetectiveOneBiscuitShortOpensTheShopAndChangesNothing) {
  StorePieces(1, 0);
  SeeStory();
  currencies->goldenBiscuit = kPetPrice - 1;
  Make();
  virality->ShowPuzzleView();
  Settle();
  Press(PuzzlePage()->gameObject(), "HireDetectiveButton");
  // Long enough for a placement to show if one had started; the piece that was already waiting
  // stays unplaced as well.
  Run(3.0);
  EXPECT_EQ(tabs->GetCurrentViewType(), HudView::ShopNewView);
  EXPECT_DOUBLE_EQ(currencies->goldenBiscuit, kPetPrice - 1);
  EXPECT_FALSE(virality->IsPetOwned());
  EXPECT_EQ(Puzzle().TotalPuzzlePieces(), 1);
  EXPECT_EQ(Puzzle().PuzzlePiecesClaimed(), 0);
  EXPECT_TRUE(PiecesSent().empty());
}

// --- The pet -------------------------------------------------------------------------------------------

TEST_F(ViralityTest, TheFreeUnlockGivesThePetOnlyWhileItIsNotOwned) {
  Make();
  virality->UnlockPet();
  EXPECT_TRUE(virality->IsPetOwned());
  virality->UnlockPet();
  virality->UnlockPetAndShowKennel();
  Settle();
  // Both texts come from the first unlock. The two later calls find the pet owned and add nothing.
  EXPECT_EQ(KennelFixture::Events("Dragon_Purchased"), (std::vector<std::string>{"Free=Dog15", "DogName=Dog15"}));
  // The kennel still opens.
  EXPECT_EQ(TabsFixture::Shown(), Page(HudView::DogHouseView));
}

TEST_F(ViralityTest, TheUnlockedPetIsSharedAsItsPictureAndItsCloseShowsTheKennel) {
  StorePieces(6, 6);
  SeeStory();
  Make();
  // The puzzle after its chain: the unlock button leads on.
  virality->ShowPuzzleView();
  Settle();
  PuzzlePage()->UnlockPetButtonClicked();
  Run(1.0);
  EXPECT_FALSE(tabs->IsTabPanelOpen());
  EXPECT_TRUE(virality->IsPetOwned());
  auto* pet = TopNotificationView<ViralityShareUnlockedPetView>();
  ASSERT_NE(pet, nullptr);
  Run(1.0);
  EXPECT_NEAR(pet->shareButton->transform()->localScale().x, 0.5f, 1e-3f);
  EXPECT_NEAR(pet->closeButton->transform()->localScale().x, 0.8f, 1e-3f);

  Press(pet->gameObject(), "SharePetButton");
  // The picture is on disk as soon as the button is pressed, before the sheet is asked. The name
  // has no extension although the content is a PNG.
  const std::filesystem::path file = engine::Paths::PersistentDataFolder() / "unlockedPetImageName";
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  engine::Texture picture;
  ASSERT_TRUE(engine::Png::Decode(bytes, picture));
  EXPECT_EQ(picture.width(), 360);
  EXPECT_EQ(picture.height(), 360);
  EXPECT_TRUE(sheet->requests.empty()) << "shared a tenth of a second later";
  Run(0.2);
  ASSERT_EQ(sheet->requests.size(), 1u);
  const engine::ShareSheet::Request& request = sheet->requests[0];
  EXPECT_EQ(request.path, file.string());
  EXPECT_EQ(request.subject, "*Brackenmoor* : Just Unlocked Zovad!");
  EXPECT_EQ(request.text, " *Dovecrest* : Check out my new pet! Get yours too! \nhttps://example.com/marrowby/pet\n");
  EXPECT_EQ(request.authority, Configs::BundleIndentifier() + ".imagesharing");
  EXPECT_EQ(Events("Share_Zovad"), 1);

  Press(pet->gameObject(), "PetCloseButton");
  Settle();
  EXPECT_TRUE(controller->notificationViewStack.empty());
  EXPECT_EQ(TabsFixture::Shown(), Page(HudView::DogHouseView));
  EXPECT_EQ(KennelFixture::Events("Dragon_Purchased"), (std::vector<std::string>{"Free=Dog15", "DogName=Dog15"}))
      << "the close does not give the pet again";
}

TEST_F(ViralityTest, ThePetsKennelCellRevealsItsStoryUntilItIsOwned) {
  SeeStory();
  StorePieces(3, 1);
  Make();
  OpenKennel();
  // The pet's cell, by its orderID; Centre(2) below brings up another dog's cell for contrast.
  Centre(5);
  EXPECT_TRUE(Shown(Kennel()->revealButton));
  EXPECT_FALSE(Shown(Kennel()->upgradeButton));
  Centre(2);
  EXPECT_FALSE(Shown(Kennel()->revealButton));
  EXPECT_TRUE(Shown(Kennel()->upgradeButton));
  Centre(5);
  KennelButton("ViralityKennelRevealButton")->Press();
  Settle();
  EXPECT_TRUE(PuzzleShown()) << "fewer than six placed: the puzzle";

  virality->UnlockPet();
  tabs->HideTab(false);
  Settle();
  OpenKennel();
  Centre(5);
  EXPECT_FALSE(Shown(Kennel()->revealButton));
  EXPECT_TRUE(Shown(Kennel()->useButton));
}

TEST_F(ViralityTest, ThePieceFoundViewCountsTheWaitingPiecesAndTakesThePlayerThere) {
  SeeStory();
  StorePieces(3, 1);
  Make();
  auto record = std::make_shared<PuzzlePieceFoundNotificationModel>();
  // The count and the removal both go by type, so the record needs it before it is added.
  record->type = NT::PuzzlePieceFoundNotification;
  Game().notificationController->AddNotification(record);
  engine::GameObject* object = engine::Templates::Instantiate(ViralityPuzzlePieceFoundViewController::kTemplate);
  auto* view = object->GetComponent<ViralityPuzzlePieceFoundViewController>();
  view->OnOpen(std::shared_ptr<NotificationModel>(record));
  // Three found less one placed.
  EXPECT_EQ(view->countText->text(), "2");
  view->TakeMeThereClicked();
  Settle();
  EXPECT_EQ(Bubbles(NT::PuzzlePieceFoundNotification), 0);
  EXPECT_TRUE(PuzzleShown());
}

}  // namespace
