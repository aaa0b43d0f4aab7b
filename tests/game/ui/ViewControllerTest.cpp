/*
 * Drives a view controller through opening, closing, replacing and rebuilding views, and checks
 * what each request leaves behind. Ordinary views and notification views have separate stacks and
 * separate dictionaries of kept records, while one blocker and one transition state serve both. A
 * typical test opens a view, lets its transition end with Settle, makes the request under test,
 * and then reads the stacks, the blocker and the probes' open and close counts. Whether Settle
 * comes before a request matters, because several requests are refused or take another path while
 * a transition runs. Table tests call Restart for each row so that no row inherits views from the
 * one before.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/offers/EasterController.h"
#include "game/ui/GeneralNotificationModel.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/InfoViewModel.h"
#include "tests/game/ui/ViewsFixture.h"
#include "tests/support/CameraProbe.h"

namespace {

// Adds two openers to the shared fixture: one puts the tab panel on a page by writing its state
// directly, the other opens the dialog through the controller.
class ViewControllerTest : public ViewsFixture {
 public:
  void SetUp() override {
    ViewsFixture::SetUp();
    // The tests read opens and closes from these views through Probe(), so a view whose counts are
    // to be checked must be named here before it is first built.
    for (const char* name : {"ShopView", "StatsView", "SiloWelcomeBackView", "RateUsView", "NewsView", "HouseWarningView"})
      UseProbe(name);
  }
  // The tab panel open (away from its hidden place) on one page.
  void OpenTabPanel(HudView page) {
    // The container stays where Create puts it, and the hidden place is set 500 units down. The
    // two positions must differ, or the panel would count as hidden even with a page in its
    // history.
    auto* panel = engine::GameObject::Create("TabPanel", nullptr, std::make_unique<engine::ui::RectTransform>());
    Tabs().popPanelContainer = panel->transform();
    Tabs().normalPanelPos = {0.0f, -500.0f, 0.0f};
    Tabs().openedViewsStack = {page};
  }
  // The dialog is given an InfoViewModel as its init object, unlike the other notification views
  // here, which are opened with an empty object or none.
  std::shared_ptr<ViewModel> OpenDialog() {
    return OpenNote(NotificationViewType::DialogView,
                    ViewObject(std::make_shared<InfoViewModel>("Title", "Text", InfoMessageType::Log)));
  }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

using Request = std::function<std::shared_ptr<ViewModel>(ViewControllerTest&)>;

// Wraps the request in a function so that the record is fetched when the row runs, after Restart
// and the row's setup, and not while the table is being built. It returns CreateView's own result,
// which is null for a refusal.
Request Ordinary(View id) {
  return [id](ViewControllerTest& t) { return t.controller->CreateView(ViewController::GetViewModel(id, ViewTransition::BounceView)); };
}

// Each row brings the controller into a state that forbids the request, takes a snapshot, makes
// the request and compares. A null result alone would not do: a refusal must also leave the
// stacks, the kept views and the blocker as they were.
TEST_F(ViewControllerTest, RefusedRequestsChangeNothing) {
  struct Row {
    const char* name;
    std::function<void(ViewControllerTest&)> setup;
    Request request;
  };
  const std::vector<Row> rows = {
      {"another view over the welcome-back view", [](auto& t) { t.Open(View::SiloWelcomeBackView); },
       Ordinary(View::ShopView)},
      {"rate-us while the spin wheel is the tab panel's view",
       [](auto& t) { t.Tabs().openedViewsStack = {HudView::SpinWheelView}; }, Ordinary(View::RateUsView)},
      {"an ordinary view over a notification view",
       [](auto& t) { t.OpenNote(NotificationViewType::HouseWarningView); }, Ordinary(View::ShopView)},
      {"a notification view over another",
       [](auto& t) { t.OpenNote(NotificationViewType::HouseWarningView); },
       [](auto& t) { return t.OpenNote(NotificationViewType::NewsView); }},
      {"a notification view over an ordinary one", [](auto& t) { t.Open(View::ShopView); },
       [](auto& t) { return t.OpenNote(NotificationViewType::NewsView); }},
      {"a notification view over the Easter card", [](auto& t) { t.OpenEasterCard(); },
       [](auto& t) { return t.OpenNote(NotificationViewType::NewsView); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    row.setup(*this);
    // The setup's own transition has to end first, or the IsTweening check at the end of the row
    // would see it and fail although the refused request started nothing.
    Settle();
    // These are copies, not references, so the later comparison is with the state before the
    // request. Their elements are shared pointers, so equality means the very same records in the
    // same order.
    const auto ordinary = controller->viewStack;
    const auto notifications = controller->notificationViewStack;
    const bool blocker = BlockerActive();
    // Counts both dictionaries together: a refused request that had still built and kept its view
    // would raise the sum by one, whichever dictionary it went to.
    const std::size_t cached = controller->viewDict.size() + controller->notificationViewDict.size();
    EXPECT_EQ(row.request(*this), nullptr);
    EXPECT_EQ(controller->viewStack, ordinary);
    EXPECT_EQ(controller->notificationViewStack, notifications);
    EXPECT_EQ(controller->viewDict.size() + controller->notificationViewDict.size(), cached);
    EXPECT_EQ(BlockerActive(), blocker);
    EXPECT_FALSE(controller->IsTweening());
  }
}

// Covers three replacements: the welcome-back view over an ordinary view, an ordinary view over
// the spin wheel, and the dialog over a notification view. In the first and last the replaced view
// is hidden without its close count rising.
TEST_F(ViewControllerTest, AcceptedRequestsReplaceWhatTheyMust) {
  // The welcome-back view over another view removes it first.
  auto shop = Open(View::ShopView);
  // There is no Settle before this, so the replacement is accepted even while the shop is still
  // coming in.
  auto welcome = Open(View::SiloWelcomeBackView);
  ASSERT_NE(welcome, nullptr);
  EXPECT_FALSE(controller->ViewShown(View::ShopView));
  // The replaced view is switched off but still exists, so its object can be read here.
  EXPECT_FALSE(shop->viewObject->gameObject()->activeSelf());
  EXPECT_EQ(Probe(shop)->closes, 0);  // its feature is not told
  Restart();

  // Any other view over the spin wheel opens and closes the tab panel, its history gone and
  // the camera back on the farm.
  Tabs().openedViewsStack = {HudView::SpinWheelView};
  {
    // The block ends this probe before the Restart below; the dialog case arms its own.
    CameraProbe camera;
    camera.Arm();
    ASSERT_NE(Open(View::StatsView), nullptr);
    EXPECT_TRUE(camera.Restored());
  }
  EXPECT_TRUE(Tabs().openedViewsStack.empty());
  EXPECT_FALSE(Tabs().IsSpinViewPanelOpen());
  Restart();

  // The dialog replaces a notification view, which leaves its stack untold, and leaves the
  // tab panel alone.
  auto warning = OpenNote(NotificationViewType::HouseWarningView);
  Settle();
  Tabs().openedViewsStack = {HudView::StatsNewView};
  // Armed after the warning view has opened and settled, so that whatever it records can come only
  // from opening the dialog.
  CameraProbe camera;
  camera.Arm();
  auto dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // A size of one shows that the dialog took the warning's place instead of being pushed on top of
  // it.
  ASSERT_EQ(controller->notificationViewStack.size(), 1u);
  EXPECT_EQ(controller->notificationViewStack.back(), dialog);
  EXPECT_FALSE(warning->viewObject->gameObject()->activeSelf());
  EXPECT_EQ(Probe(warning)->closes, 0);
  EXPECT_EQ(Tabs().openedViewsStack, std::vector<HudView>{HudView::StatsNewView});
  EXPECT_FALSE(camera.Restored());
}

// Opens the shop twice, the second time with the row's transition. In each row the record is
// reused and stays on the stack once; what differs is whether the view's open count rises.
TEST_F(ViewControllerTest, ReRequestingAStackedView) {
  struct Row {
    ViewTransition transition;
    // The probe's total after both requests: 1 means the second request ran the transition alone,
    // 2 means the view was opened again.
    int opens;
  };
  // The pop-up and the notification transitions only replay; the bounce opens afresh.
  for (const Row row : {Row{ViewTransition::PopUpView, 1}, Row{ViewTransition::NotificationView, 1},
                        Row{ViewTransition::BounceView, 2}}) {
    SCOPED_TRACE(int(row.transition));
    Restart();
    auto first = Open(View::ShopView);
    // Ends the first opening, so that the running transition found below must come from the second
    // request.
    Settle();
    auto again = Open(View::ShopView, row.transition);
    ASSERT_EQ(again, first);  // the kept record
    EXPECT_EQ(Probe(again)->opens, row.opens);
    EXPECT_EQ(controller->viewStack.size(), 1u);
    EXPECT_TRUE(controller->IsTweening());
    EXPECT_TRUE(BlockerActive());
  }
}

// Until CreateView has kept a record, each GetViewModel call makes a new one. After that the call
// returns the kept record and overwrites its settings in place, so holders of the old pointer see
// the new values.
TEST_F(ViewControllerTest, GetViewModelReusesTheKeptRecordOnceBuilt) {
  auto fresh = ViewController::GetViewModel(View::ShopView, ViewTransition::PopUpView, ViewObject(1));
  EXPECT_NE(fresh, ViewController::GetViewModel(View::ShopView, ViewTransition::PopUpView));  // not kept yet
  auto shown = controller->CreateView(fresh);
  // The kept record was made with PopUpView and 1; this call turns the same object into BounceView
  // and 7.
  auto kept = ViewController::GetViewModel(View::ShopView, ViewTransition::BounceView, ViewObject(7));
  EXPECT_EQ(kept, shown);
  EXPECT_EQ(kept->viewType, ViewTransition::BounceView);
  EXPECT_EQ(std::any_cast<int>(kept->initObject), 7);

  auto note = ViewController::GetNotificationViewModel(NotificationViewType::NewsView, {}, {1, 2, 3},
                                                       ViewTransition::NotificationView);
  // A notification view is refused over an ordinary one, so the shop has to leave before the note
  // can be created.
  controller->RemoveView();
  Settle();
  ASSERT_EQ(controller->CreateNotificationView(note), note);
  auto keptNote = ViewController::GetNotificationViewModel(NotificationViewType::NewsView, {}, {4, 5, 6},
                                                           ViewTransition::BounceView);
  EXPECT_EQ(keptNote, note);
  // The start position is overwritten too: (1, 2, 3) from the first call becomes (4, 5, 6).
  EXPECT_EQ(keptNote->initialPosition, glm::vec3(4, 5, 6));
}

// A running transition blocks the key altogether. Otherwise the Easter card comes first, then the
// notification view, the tab panel and last the ordinary view, and one press closes just one of
// them.
TEST_F(ViewControllerTest, TheBackKeyClosesOneThingInItsOrder) {
  // Names the one thing a press should close; the checks below turn it into an expectation for
  // each thing the row has open.
  enum Closed { Nothing, EasterCard, NotificationTop, TabStep, OrdinaryTop };
  struct Row {
    const char* name;
    // These flags say what is open before the press, in the order of the row's braces. In the
    // third row the shop and the tab panel are both open: the press returns true, empties the
    // panel's history and leaves the shop's close count at 0.
    bool ordinary, notification, tabs, easter, midTransition;
    bool result;
    Closed closed;
  };
  const std::vector<Row> rows = {
      {"nothing open", false, false, false, false, false, false, Nothing},
      {"an ordinary view", true, false, false, false, false, true, OrdinaryTop},
      {"the tab panel before an ordinary view", true, false, true, false, false, true, TabStep},
      {"a notification view before the tab panel", false, true, true, false, false, true, NotificationTop},
      {"the Easter card before a notification view", false, true, false, true, false, true, EasterCard},
      {"the Easter card over the tab panel", false, false, true, true, false, true, EasterCard},
      {"anything during a transition", true, false, true, false, true, false, Nothing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    std::shared_ptr<ViewModel> shop, news;
    if (row.ordinary) shop = Open(View::ShopView);
    if (row.notification) news = OpenNote(NotificationViewType::NewsView);
    // Leaving this out is what makes the mid-transition row: the shop's opening is still running
    // when the key is pressed.
    if (!row.midTransition) Settle();
    if (row.tabs) OpenTabPanel(HudView::StatsNewView);
    if (row.easter) OpenEasterCard();

    EXPECT_EQ(controller->RemoveViewByNativeBackButton(), row.result);
    // Without the row.easter test, a row that never opened the card would read as having closed
    // it.
    const bool cardClosed = row.easter && !controller->hudPanelViewController->easterViewController.IsEasterCardOpen();
    EXPECT_EQ(cardClosed, row.closed == EasterCard);
    if (row.tabs) {
      // The panel's one page is its last step: the back key closes it.
      EXPECT_EQ(Tabs().openedViewsStack.empty(), row.closed == TabStep);
    }
    // The pointer stays null when the row opened no such view, so there is a probe to ask only
    // inside this branch; the shop check below works the same way.
    if (news) {
      EXPECT_EQ(Probe(news)->closes, row.closed == NotificationTop ? 1 : 0);
    }
    if (shop) {
      EXPECT_EQ(Probe(shop)->closes, row.closed == OrdinaryTop ? 1 : 0);
    }
  }
}

// Follows the key from input to result. The press is ignored until gameLoaded is set, then it
// closes the open view, and with nothing open it brings up the quit prompt, which the next press
// closes without quitting.
TEST_F(ViewControllerTest, TheEscapeKeyClosesOrAsksForTheQuitPrompt) {
  PressKey(engine::Key::Escape);  // not loaded yet: nothing answers
  EXPECT_FALSE(controller->ViewShown());
  Game().gameLoaded = true;

  auto shop = Open(View::ShopView);
  // A press during the opening would replace the shop with the quit prompt instead of closing it,
  // so the transition must end first.
  Settle();
  PressKey(engine::Key::Escape);
  EXPECT_EQ(Probe(shop)->closes, 1);
  EXPECT_FALSE(controller->ViewShown());

  PressKey(engine::Key::Escape);  // nothing left: the quit prompt
  EXPECT_TRUE(controller->ViewShown(View::GameQuitMessageView));
  Settle();
  PressKey(engine::Key::Escape);  // the back key is its "No"
  EXPECT_FALSE(controller->AnyViewShown());
  EXPECT_FALSE(Frames().QuitRequested());
  // The blocker stays active while it fades out, so it can be checked as hidden only after the
  // fade.
  Settle();
  EXPECT_FALSE(BlockerActive());
}

// During a transition the back key closes nothing itself, and HandleBackKey then asks for the quit
// prompt. The prompt is an ordinary view opened over the shop, so the shop leaves the stack, and
// answering No leaves nothing open.
TEST_F(ViewControllerTest, ABackPressDuringATransitionAsksForTheQuitPromptAndNoUndoesIt) {
  Game().gameLoaded = true;
  auto shop = Open(View::ShopView);
  ASSERT_TRUE(controller->IsTweening());
  controller->HandleBackKey();
  // The view still coming in is replaced by the prompt, untold.
  EXPECT_FALSE(controller->ViewShown(View::ShopView));
  EXPECT_EQ(Probe(shop)->closes, 0);
  auto quit = controller->viewStack.back();
  EXPECT_EQ(quit->viewId, View::GameQuitMessageView);
  Settle();
  ButtonOf(quit, "NoButton")->Press();
  EXPECT_FALSE(controller->AnyViewShown());
  EXPECT_FALSE(Frames().QuitRequested());
  Settle();
  EXPECT_FALSE(BlockerActive());

  // Over a notification view the prompt is refused; the back key closes the view instead.
  auto news = OpenNote(NotificationViewType::NewsView);
  // The prompt is an ordinary view, and those are refused over a notification view, so the news
  // view keeps its place on its own stack.
  controller->ShowGameQuitDialogue();
  EXPECT_FALSE(controller->ViewShown(View::GameQuitMessageView));
  EXPECT_TRUE(controller->NotificationViewShown());
}

// IsTweening must turn false however a transition ends: by a kill, by the destruction of its view,
// or by running out. If it stayed true, later removals and back presses would be refused for good.
TEST_F(ViewControllerTest, AKilledOrDestroyedTransitionNoLongerBlocksTheStack) {
  auto shop = Open(View::ShopView);
  ASSERT_TRUE(controller->IsTweening());
  // Killing the tweens on the view's transform ends the transition before it has run its course,
  // yet the controller must notice.
  engine::Tweens::Kill(shop->viewObject->transform());
  EXPECT_FALSE(controller->IsTweening());
  controller->RemoveViewWithId(View::ShopView);  // refused while a transition runs
  EXPECT_FALSE(controller->ViewShown(View::ShopView));

  auto again = Open(View::ShopView);
  ASSERT_TRUE(controller->IsTweening());
  controller->DestoryView(View::ShopView);
  EXPECT_FALSE(controller->IsTweening());
  // DestoryView leaves the record on the stack, so it is taken off here before the next view
  // opens.
  controller->RemoveView();
  EXPECT_TRUE(controller->viewDict.empty());

  // A transition that ends on its own clears it too, and only the running one counts.
  auto stats = Open(View::StatsView);
  // The bounce runs 0.1 s before the pop-up starts and another 0.15 s after it. At 0.25 s the
  // bounce is over while the pop-up, 0.15 s old, is still running, so the end of the older one
  // must not clear the state of the newer.
  Frames().Advance(0.1, 30);
  Open(View::ShopView, ViewTransition::PopUpView);  // a second transition starts mid-way
  Frames().Advance(0.15, 30);                       // the first has ended by now
  EXPECT_TRUE(controller->IsTweening());
  Settle();
  EXPECT_FALSE(controller->IsTweening());
}

TEST_F(ViewControllerTest, RemoveViewWithIdWaitsForTransitionsAndTakesTheViewFromAnywhere) {
  auto shop = Open(View::ShopView);
  // The pop-up transition keeps the shop on the stack beneath the new view, where a bounce would
  // have removed it. That gives the test a view to take from below the top.
  auto stats = Open(View::StatsView, ViewTransition::PopUpView);
  controller->RemoveViewWithId(View::ShopView);
  EXPECT_TRUE(controller->ViewShown(View::ShopView));  // mid-transition: nothing
  Settle();
  controller->RemoveViewWithId(View::ShopView);
  ASSERT_EQ(controller->viewStack.size(), 1u);
  EXPECT_EQ(controller->viewStack.back(), stats);
  // One view is still open, so the blocker must stay; it goes after the last view is removed.
  EXPECT_TRUE(BlockerActive());
  controller->RemoveViewWithId(View::StatsView);
  Settle();
  EXPECT_FALSE(BlockerActive());
}

TEST_F(ViewControllerTest, TheBlockerFadesInAndOutAndCatchesTouches) {
  EXPECT_FALSE(BlockerActive());
  Open(View::ShopView);
  EXPECT_TRUE(BlockerActive());
  Settle();
  EXPECT_NEAR(BlockerAlpha(), ViewController::kBlockerAlpha, 1e-4f);

  // Every touch that misses the view lands on the blocker.
  engine::ui::Canvas::ForceUpdateCanvases();
  // Takes a screen point near the corner, outside the view. The canvases are updated just before
  // so that the raycast works on current layout, and the front hit is the one that would receive
  // the touch.
  auto hits = engine::ui::EventSystem::RaycastAll({10.0f, 10.0f});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject.Get(), controller->blockerView.Get());

  controller->RemoveView();
  // Stops part of the way through the fade, so the blocker is still active but already below its
  // full alpha.
  Frames().Advance(0.1, 30);
  EXPECT_TRUE(BlockerActive());  // fading out
  EXPECT_LT(BlockerAlpha(), ViewController::kBlockerAlpha);
  // A view opening during the fade ends it at once and fades back in.
  Open(View::StatsView);
  EXPECT_TRUE(BlockerActive());
  // The new fade starts from zero and not from the half-faded value, so the alpha drops at once
  // when the next view opens.
  EXPECT_FLOAT_EQ(BlockerAlpha(), 0.0f);
  Settle();
  EXPECT_TRUE(BlockerActive());
  EXPECT_NEAR(BlockerAlpha(), ViewController::kBlockerAlpha, 1e-4f);

  controller->RemoveView();
  Settle();
  EXPECT_FALSE(BlockerActive());
  EXPECT_FLOAT_EQ(BlockerAlpha(), 0.0f);
  controller->RemoveView();  // empty stacks: only the blocker is hidden
  EXPECT_FALSE(BlockerActive());
}

// Checks the start, a moment just before the end and the end of the flight, for a usual
// notification view and for the dialog, which has its own duration.
TEST_F(ViewControllerTest, NotificationViewsFlyFromTheirStartToTheMiddle) {
  struct Row {
    NotificationViewType id;
    float seconds;
  };
  for (const Row row : {Row{NotificationViewType::HouseWarningView, ViewController::kNotificationViewSeconds},
                        Row{NotificationViewType::DialogView, ViewController::kDialogViewSeconds}}) {
    SCOPED_TRACE(int(row.id));
    Restart();
    ViewObject init;
    // The dialog needs its InfoViewModel; the other row opens with an empty init object.
    if (row.id == NotificationViewType::DialogView)
      init = std::make_shared<InfoViewModel>("T", "D", InfoMessageType::Log);
    auto model = OpenNote(row.id, init, {60.0f, 30.0f, 0.0f});
    ASSERT_NE(model, nullptr);
    engine::Transform* t = model->viewObject->transform();
    ExpectNear(t->position(), {60.0f, 30.0f, 0.0f});
    EXPECT_EQ(t->localScale(), glm::vec3(0.1f));
    // Stops 0.07 s before the row's duration, when the flight must still be running. The next 0.1
    // s passes the end by 0.03 s, so the two checks bracket the duration.
    Frames().Advance(row.seconds - 0.07, 30);
    EXPECT_TRUE(controller->IsTweening());
    Frames().Advance(0.1, 30);
    EXPECT_FALSE(controller->IsTweening());
    ExpectNear(t->position(), {0.0f, 8.0f, 0.0f});
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f);
  }

  // A kept notification view opens again from its new start, drawn over its siblings.
  Restart();
  auto news = OpenNote(NotificationViewType::NewsView);
  controller->RemoveView();
  // The shop is built after the news view, so the news view would not be the last child by age
  // alone; opening it again has to move it there.
  Open(View::ShopView);
  Settle();
  controller->RemoveView();
  Settle();
  auto again = OpenNote(NotificationViewType::NewsView, {}, {5.0f, 5.0f, 0.0f});
  ASSERT_EQ(again, news);
  engine::Transform* t = again->viewObject->transform();
  ExpectNear(t->position(), {5.0f, 5.0f, 0.0f});
  // The last sibling is drawn on top of the others, so this index is what puts the reopened view
  // in front.
  EXPECT_EQ(t->GetSiblingIndex(), t->parent()->Children().size() - 1);
  // Two openings on one probe show that the kept view was used again; a newly built one would
  // count 1.
  EXPECT_EQ(Probe(again)->opens, 2);
}

// Brings one ordinary and one notification view into the dictionaries, resets, and checks that
// stacks and dictionaries are empty, that the old objects are destroyed, and that the next opening
// builds a new object.
TEST_F(ViewControllerTest, ResetStateBuildsEveryViewAfresh) {
  auto shop = Open(View::ShopView);
  OpenNote(NotificationViewType::NewsView);  // refused over the shop
  Settle();
  controller->RemoveView();
  auto news = OpenNote(NotificationViewType::NewsView);
  Settle();
  // Taken now because the object is gone after the reset and could not be asked for its id.
  const auto oldShop = shop->viewObject->InstanceId();
  // The HUD's reset puts the wool-level icon back to its normal size.
  auto* icon = engine::GameObject::Create("WoolLevelIcon")->AddComponent<engine::ui::Image>();
  // Enlarged first, so that a scale of 1 after the reset shows that the reset changed it.
  icon->transform()->SetLocalScale(glm::vec3(1.2f));
  controller->hudPanelViewController->woolLevelIcon = icon;
  controller->ResetState();
  EXPECT_FALSE(controller->AnyViewShown());
  EXPECT_TRUE(controller->viewDict.empty());
  EXPECT_TRUE(controller->notificationViewDict.empty());
  EXPECT_EQ(icon->transform()->localScale(), glm::vec3(1.0f));
  // Destruction is deferred to the end of the frame, so the references turn empty only after one
  // has run.
  Frame();
  EXPECT_FALSE(shop->viewObject);  // destroyed at the end of the frame
  EXPECT_FALSE(news->viewObject);

  auto fresh = Open(View::ShopView);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->viewObject->InstanceId(), oldShop);
  EXPECT_EQ(Probe(fresh)->opens, 1);
}

// Tries a template without a view at its root and then no templates at all. Both throw
// ViewTemplateError and leave no record on the stack, but what the request removed before the
// failure is not put back.
TEST_F(ViewControllerTest, AViewThatCannotBeBuiltThrowsAndPushesNothing) {
  engine::Templates::Register("NotificationViews/StatsView", [](engine::GameObject&) {});  // no view at its root
  Open(View::ShopView);
  Settle();
  EXPECT_THROW(Open(View::StatsView), ViewTemplateError);
  EXPECT_FALSE(controller->ViewShown(View::ShopView));  // the bounce had removed it already
  EXPECT_TRUE(controller->viewStack.empty());
  // The failed view is not kept either, so no half-built record can be handed out by a later
  // request.
  EXPECT_EQ(controller->viewDict.count(View::StatsView), 0u);

  // Empties the registry, so that the news view no longer has a template to be built from.
  engine::Templates::Clear();
  EXPECT_THROW(OpenNote(NotificationViewType::NewsView), ViewTemplateError);
  EXPECT_TRUE(controller->notificationViewStack.empty());
}

// Destroying a view drops its kept record but not its place on the stack, so the caller has to
// follow with a removal. The next opening then makes a new record whose count starts again at 1.
TEST_F(ViewControllerTest, DestroyedViewsAreForgottenAndBuiltAgain) {
  auto shop = Open(View::ShopView);
  Settle();
  controller->DestoryView(View::ShopView);
  controller->RemoveView();  // the caller takes the record off the stack
  controller->DestoryView(View::StatsView);  // never built: nothing
  Frame();
  auto again = Open(View::ShopView);
  EXPECT_NE(again, shop);
  EXPECT_EQ(Probe(again)->opens, 1);
  Settle();
  controller->RemoveView();

  auto news = OpenNote(NotificationViewType::NewsView);
  controller->RemoveNotificationViewObject(NotificationViewType::NewsView);
  EXPECT_EQ(controller->notificationViewDict.count(NotificationViewType::NewsView), 0u);
}

TEST_F(ViewControllerTest, AnyViewShownCountsTheSpinWheelAndTheEasterCard) {
  EXPECT_FALSE(controller->AnyViewShown());
  Tabs().openedViewsStack = {HudView::BoostsNewView, HudView::SpinWheelView};
  EXPECT_TRUE(controller->AnyViewShown());
  // ViewShown without an id does not count the spin wheel, so code that asks whether anything at
  // all is open needs AnyViewShown.
  EXPECT_FALSE(controller->ViewShown());
  Tabs().openedViewsStack = {HudView::BoostsNewView};
  EXPECT_FALSE(controller->AnyViewShown());
  OpenEasterCard();
  EXPECT_TRUE(controller->AnyViewShown());
}

// Switches to the island HUD and back, with the tab panel open before each switch. Both ways the
// panel's history is emptied, and the island HUD, tutorial panel and interstitial container change
// their active state.
TEST_F(ViewControllerTest, TheHudSwitchClosesThePanelBothWays) {
  CameraProbe camera;
  camera.Arm();
  auto* island = engine::GameObject::Create("IslandHud");
  // Starts inactive while the tutorial panel starts active, so the first switch has to change
  // both.
  island->SetActive(false);
  auto* tutorial = engine::GameObject::Create("TutorialPanel");
  controller->isoExpansionHudViewController = island;
  controller->tutorialViewController = tutorial;

  // The farm HUD's interstitial container goes with the farm HUD and comes back with it.
  auto* interstitial = engine::GameObject::Create("InterstitialContainer");
  controller->hudPanelViewController->interstitialContainer = interstitial;

  Tabs().openedViewsStack = {HudView::StatsNewView};
  controller->ShowIsoExpansionHud();
  EXPECT_TRUE(Tabs().openedViewsStack.empty());
  EXPECT_FALSE(interstitial->activeSelf());
  EXPECT_TRUE(island->activeSelf());
  EXPECT_FALSE(tutorial->activeSelf());

  // The first switch emptied the history, so a page is put back to give the second one something
  // to close.
  Tabs().openedViewsStack = {HudView::StatsNewView};
  controller->ShowMainHud();
  EXPECT_TRUE(Tabs().openedViewsStack.empty());
  EXPECT_FALSE(camera.Restored());  // closed at once, the camera left alone
  EXPECT_TRUE(interstitial->activeSelf());
  Frames().Advance(1.2, 30);  // the HUD's slide-in ends, and with it the launch of the HUD
  EXPECT_TRUE(Game().interstitialController->isInitialized);
  EXPECT_FALSE(island->activeSelf());
  EXPECT_TRUE(tutorial->activeSelf());
}

// After Initialize the views panel stands at (0, 8, 0), the same point at which the notification
// views end their flight.
TEST_F(ViewControllerTest, TheCanvasCentresOnTheNotificationTarget) {
  engine::ui::Canvas::ForceUpdateCanvases();
  controller->Initialize();
  EXPECT_EQ(controller->screenSize, glm::vec2(740.0f, 960.0f));
  ExpectNear(controller->viewsPanel->position(), {0.0f, 8.0f, 0.0f});
}

}  // namespace
