/*
 * Drives the information dialog through the service behind Info() and checks its texts, its
 * buttons, its icon colour and the ways it closes or quits. A test asks for a dialog with
 * ShowDialog, reads the result through Dialog() and then acts on it by a direct call, a button
 * press or the back key. A request made while a dialog is open is dropped, so loops that reuse the
 * scene close the dialog at the end of every pass. Settle() stands where a transition or fade has
 * to finish before the next step.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/ui/InfoViewController.h"
#include "game/ui/Language.h"
#include "tests/game/ui/ViewsFixture.h"

namespace {

class InfoControllerTest : public ViewsFixture {
 public:
  // Null both when the handle is empty and when the dialog's object is inactive, so a null result
  // means closed in either case. Callers must check it before using IconTint(), which dereferences
  // it directly.
  InfoViewController* Dialog() {
    InfoViewController* dialog = Info().dialogViewController.Get();
    return dialog && dialog->gameObject()->activeSelf() ? dialog : nullptr;
  }
  static std::string Shown(const engine::Handle<engine::ui::Text>& text) { return text->text(); }
  // Expected captions are looked up by key, so the checks hold in whichever language is current.
  static std::string Text(const char* key) { return Language::Instance()->GetText(key); }
  engine::Color IconTint() { return Dialog()->infoIcon->tint(); }
};

TEST_F(InfoControllerTest, OneDialogAtATime) {
  Info().ShowDialog("First", "one", InfoMessageType::Log);
  ASSERT_NE(Dialog(), nullptr);
  InfoViewController* first = Dialog();
  Settle();
  // Title, text, kind and position all differ from the first request, so anything taken over from
  // the dropped one would show in the checks below.
  Info().ShowDialog("Second", "two", InfoMessageType::Warning, {3, 3, 0});
  EXPECT_EQ(Dialog(), first);
  EXPECT_EQ(Shown(first->titleText), "First");
  EXPECT_EQ(Info().infoViewModel->title, "First");  // the open dialog's record is untouched
  EXPECT_EQ(Info().infoViewModel->type, InfoMessageType::Log);
  EXPECT_EQ(controller->notificationViewStack.size(), 1u);
  EXPECT_FALSE(controller->IsTweening());  // no transition replayed

  first->OkButtonButtonClicked();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(controller->AnyViewShown());
  // The same request now gets through, so it was the open dialog that held it back and not its
  // content.
  Info().ShowDialog("Second", "two", InfoMessageType::Warning);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Shown(Dialog()->titleText), "Second");
}

TEST_F(InfoControllerTest, EachKindSetsTheButtonAndTheIconWhichKeepsItsLastColour) {
  struct Row {
    InfoMessageType type;
    const char* buttonKey;
    engine::Color tint;  // after the dialog's 0.1 s cross-fade
  };
  Info().ShowDialog("t", "d", InfoMessageType::Log);
  const engine::Color firstTint = IconTint();  // the template's own
  Dialog()->Close();
  Settle();
  // The order of the rows matters: Log and NONE expect the colour left by the row before. The
  // third row sees the Warning's yellow, and the last one sees the Error's red.
  const std::vector<Row> rows = {
      {InfoMessageType::Log, "OK", firstTint},
      {InfoMessageType::Warning, "OK", ColorConstants::darkYellow},
      {InfoMessageType::Log, "OK", ColorConstants::darkYellow},
      {InfoMessageType::NONE, "OK", ColorConstants::darkYellow},
      {InfoMessageType::Error, "Quit", ColorConstants::darkRed},
      {InfoMessageType::Log, "OK", ColorConstants::darkRed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.type));
    Info().ShowDialog("Title", "Text", row.type);
    ASSERT_NE(Dialog(), nullptr);
    Settle();
    EXPECT_EQ(Shown(Dialog()->btnText), Text(row.buttonKey));
    EXPECT_EQ(IconTint(), row.tint);
    EXPECT_TRUE(Dialog()->btnGO->activeSelf());
    // No callbacks are passed, so the single button is the one in use.
    EXPECT_FALSE(Dialog()->LeftBtnGO->activeSelf());
    Dialog()->OnClose();  // the back key closes every kind that does not quit
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(Frames().QuitRequested());
  }
}

TEST_F(InfoControllerTest, ExceptionAndQuitDialogsQuitInsteadOfClosing) {
  struct Row {
    InfoMessageType type;
    const char* buttonKey;
    bool byBackKey;
  };
  for (const Row row : {Row{InfoMessageType::Exception, "Quit", true}, Row{InfoMessageType::Exception, "Quit", false},
                        Row{InfoMessageType::Quit, "OK", true}}) {
    SCOPED_TRACE(int(row.type));
    // Each row needs a fresh start: the dialog of the row before is still open and would block the
    // next request, and its quit request would already satisfy the check.
    Restart();
    Info().ShowDialog("Oh no", "Disk full. Please free up some disk space and try again", row.type);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Shown(Dialog()->btnText), Text(row.buttonKey));
    Settle();
    // The back key goes through the controller, while the other branch presses the real button in
    // the topmost notification view.
    if (row.byBackKey)
      EXPECT_TRUE(controller->RemoveViewByNativeBackButton());
    else
      ButtonOf(controller->notificationViewStack.back(), "OkButton")->Press();
    EXPECT_TRUE(Frames().QuitRequested());
    EXPECT_NE(Dialog(), nullptr);  // it stays: the application ends
  }
}

TEST_F(InfoControllerTest, ShortDescriptionsGetALineBreakEachSide) {
  struct Row {
    std::string description;
    bool wrapped;
  };
  std::string accented;
  // Each accented letter takes two bytes in UTF-8. A limit counted in bytes would see 198 and
  // leave the text unwrapped, so this row proves that characters are counted.
  for (int i = 0; i < 99; ++i) accented += "\xC3\xA9";  // 99 units, 198 bytes
  // The limit lies between 99, which is wrapped, and 100, which is not. An empty description is
  // wrapped too and becomes two line breaks.
  for (const Row& row : {Row{std::string(99, 'a'), true}, Row{std::string(100, 'a'), false}, Row{accented, true},
                         Row{"", true}}) {
    SCOPED_TRACE(row.description.size());
    Info().ShowDialog("t", row.description, InfoMessageType::Log);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Shown(Dialog()->descText), row.wrapped ? "\n" + row.description + "\n" : row.description);
    Dialog()->Close();
  }
}

TEST_F(InfoControllerTest, TheButtonPairNeedsBothCallbacks) {
  struct Row {
    bool right, left, pair;
  };
  for (const Row row : {Row{true, true, true}, Row{true, false, false}, Row{false, true, false}}) {
    SCOPED_TRACE(std::to_string(row.right) + std::to_string(row.left));
    int rightRuns = 0;
    // An empty std::function stands for a missing callback. The right one captures the counter by
    // reference, so the press has to come within the same pass of the loop.
    Info().ShowDialog("t", "d", InfoMessageType::Log, {}, "Keep", row.right ? [&] { ++rightRuns; } : std::function<void()>(),
                      "Restore", row.left ? [] {} : std::function<void()>());
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->btnGO->activeSelf(), !row.pair);
    EXPECT_EQ(Dialog()->rightBtnGO->activeSelf(), row.pair);
    EXPECT_EQ(Dialog()->LeftBtnGO->activeSelf(), row.pair);
    if (row.pair) {
      EXPECT_EQ(Shown(Dialog()->rightBtnText), "Keep");
      EXPECT_EQ(Shown(Dialog()->LeftBtnText), "Restore");
    }
    // The single button only closes: a lone callback never runs.
    ButtonOf(controller->notificationViewStack.back(), row.pair ? "RightButton" : "OkButton")->Press();
    EXPECT_EQ(rightRuns, row.pair ? 1 : 0);
    EXPECT_EQ(Dialog(), nullptr);
  }
}

// The second request is made from inside the first dialog's button press. It is shown, so the
// first dialog must count as closed by the time that request is handled.
TEST_F(InfoControllerTest, ACallbackMayOpenTheNextDialog) {
  Info().ShowDialog("Cloud", "Which state?", InfoMessageType::Log, {}, "Cloud",
                    [this] { Info().ShowDialog("Done", "Restored", InfoMessageType::Log); }, "Local", [] {});
  Settle();
  ButtonOf(controller->notificationViewStack.back(), "RightButton")->Press();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Shown(Dialog()->titleText), "Done");
  EXPECT_TRUE(Dialog()->btnGO->activeSelf());  // the convenience form cleared the callbacks
}

TEST_F(InfoControllerTest, ADialogReplacesOpenViewsAndGrowsFromItsPosition) {
  auto shop = Open(View::ShopView);
  Settle();
  Info().ShowDialog("t", "d", InfoMessageType::Log, {40, 20, 0});
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(controller->ViewShown());
  EXPECT_FALSE(shop->viewObject->gameObject()->activeSelf());
  // Read without Settle(), while the dialog is still at the point it grows from.
  EXPECT_NEAR(Dialog()->transform()->position().x, 40.0f, 1e-3f);
  Dialog()->Close();
  Settle();
  EXPECT_FALSE(BlockerActive());

  // The short form keeps the last position.
  Info().ShowDialog("t", "d", InfoMessageType::Log);
  EXPECT_NEAR(Dialog()->transform()->position().x, 40.0f, 1e-3f);
  EXPECT_EQ(Info().infoViewModel->position, glm::vec3(40, 20, 0));
}

TEST_F(InfoControllerTest, ADestroyedOrHiddenDialogCountsAsClosed) {
  Info().ShowDialog("First", "d", InfoMessageType::Log);
  // The dialog goes away without its own Close() being called, so the service has to notice by
  // itself that it is gone.
  controller->ResetState();
  Frame();
  Info().ShowDialog("Second", "d", InfoMessageType::Log);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Shown(Dialog()->titleText), "Second");

  // Taken off the stack behind the service's back: the next dialog still shows.
  controller->RemoveAllViews();
  Info().ShowDialog("Third", "d", InfoMessageType::Log);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Shown(Dialog()->titleText), "Third");

  Info().Initialize();  // forgets the open dialog
  // Tests the handle itself, because Dialog() would also be null for a dialog that is merely
  // inactive.
  EXPECT_FALSE(Info().dialogViewController);
}

// Both routes refuse a missing record: the service given a null pointer, and the notification view
// opened without one.
TEST_F(InfoControllerTest, ADialogWithoutItsRecordIsAProgrammingError) {
  EXPECT_THROW(Info().ShowDialog(std::shared_ptr<InfoViewModel>()), std::invalid_argument);
  EXPECT_THROW(OpenNote(NotificationViewType::DialogView), std::invalid_argument);
}

TEST(InfoViewModelText, NamesTitleDescriptionAndKind) {
  EXPECT_EQ(InfoViewModel("Oops", "No sheep", InfoMessageType::Warning).ToString(), "Oops, No sheep, Warning");
  // The separators are written even around empty fields, hence the two bare commas.
  EXPECT_EQ(InfoViewModel().ToString(), ", , NONE");
}

}  // namespace
