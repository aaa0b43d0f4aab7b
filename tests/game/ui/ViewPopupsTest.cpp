/*
 * Checks the views themselves: their texts, their buttons, and what closing them does to the
 * notification they were opened for. Tests reach a view through the record that Open or OpenNote
 * returns, press its buttons by name or by injected pointer input, and then read the controller's
 * stacks and the notification list. Expected texts come from the same Language table the views
 * use, so a change of wording does not break them. The last two tests look at data alone: the
 * title keys and the sprites.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/ui/GameQuitView.h"
#include "game/ui/GeneralNotificationModel.h"
#include "game/ui/InternetWarningView.h"
#include "game/ui/Language.h"
#include "game/ui/StandInView.h"
#include "tests/game/ui/ViewsFixture.h"

namespace {

class ViewPopupsTest : public ViewsFixture {
 public:
  static std::string Text(const char* key) { return Language::Instance()->GetText(key); }
  // Puts a new notification on the controller's list and returns it as a pointer to the base type.
  // A ViewObject made from the result therefore holds a shared pointer to NotificationModel, which
  // matters because std::any_cast matches the exact type.
  std::shared_ptr<NotificationModel> Listed(NotificationType type, NotificationViewType view) {
    auto model = std::make_shared<GeneralNotificationModel>(type, view);
    Game().notificationController->AddNotification(model);
    return model;
  }
  // Compares pointers, so another notification of the same type and view does not count as this
  // one.
  bool IsListed(const std::shared_ptr<NotificationModel>& model) {
    for (const auto& m : Game().notificationController->notificationList())
      if (m == model) return true;
    return false;
  }
};

TEST_F(ViewPopupsTest, TheQuitPromptSaysItsTextsAndYesQuits) {
  auto quit = Open(View::GameQuitMessageView);
  ASSERT_NE(quit, nullptr);
  // The cast gives null if the template built another class, and the assertion stops the test
  // before the text fields are read.
  auto* view = dynamic_cast<GameQuitView*>(quit->viewObject.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->headerText->text(), Text("GameQuitHeading"));
  EXPECT_EQ(view->discriptionText->text(), Text("GameQuitDiscription"));
  EXPECT_EQ(view->yesButtonText->text(), Text("YesText"));
  EXPECT_EQ(view->noButtonText->text(), Text("NoText"));
  Settle();
  ButtonOf(quit, "YesButton")->Press();
  // The quit shows up as a request on Frames(), which the test can read after the press.
  EXPECT_TRUE(Frames().QuitRequested());
}

// Runs the No button and the back key, each with and without a notification as the init object.
// Both ways must close the prompt without quitting, and take the notification, if there is one,
// off the list.
TEST_F(ViewPopupsTest, NoAndTheBackKeyCloseThePromptAndItsNotification) {
  struct Row {
    const char* name;
    bool withRecord;
    bool byBackKey;
  };
  for (const Row row : {Row{"no button", false, false}, Row{"back key", false, true},
                        Row{"no button with a record", true, false}, Row{"back key with a record", true, true}}) {
    SCOPED_TRACE(row.name);
    Restart();
    std::shared_ptr<NotificationModel> record;
    ViewObject init;
    if (row.withRecord) {
      record = Listed(NotificationType::DogKennelNotification, NotificationViewType::DogKennelView);
      init = record;
    }
    auto quit = Open(View::GameQuitMessageView, ViewTransition::BounceView, init);
    Settle();
    if (row.byBackKey)
      EXPECT_TRUE(controller->RemoveViewByNativeBackButton());
    else
      ButtonOf(quit, "NoButton")->Press();
    EXPECT_FALSE(controller->AnyViewShown());
    EXPECT_FALSE(Frames().QuitRequested());
    if (record) {
      EXPECT_FALSE(IsListed(record));
    }
    EXPECT_EQ(Game().notificationController->notificationList().size(), 0u);
  }
}

// Goes the whole way from mouse input through the canvas to the button, where other tests call
// Press directly.
TEST_F(ViewPopupsTest, APointerReachesThePromptsButtonsThroughTheCanvas) {
  auto quit = Open(View::GameQuitMessageView);
  Settle();
  engine::ui::Button* no = ButtonOf(quit, "NoButton");
  // The button's position is in world space and the pointer works in screen space, so the
  // controller's canvas converts it.
  const glm::vec2 at = controller->GetComponent<engine::ui::Canvas>()->WorldToScreen(no->transform()->position());
  // A click beside the panel lands on the blocker and does nothing.
  engine::Input::InjectMouseButton(0, true, {5.0f, 5.0f});
  // Press and release go into separate frames, so that each frame sees one change of the button.
  Frame();
  engine::Input::InjectMouseButton(0, false, {5.0f, 5.0f});
  Frame();
  EXPECT_TRUE(controller->ViewShown(View::GameQuitMessageView));
  engine::Input::InjectMouseButton(0, true, at);
  Frame();
  engine::Input::InjectMouseButton(0, false, at);
  Frame();
  EXPECT_FALSE(controller->AnyViewShown());
  EXPECT_FALSE(Frames().QuitRequested());
}

// The notice is kept and used again, so its loop may still be there from the last opening. Opening
// it must start the loop from the beginning without adding a second one beside it.
TEST_F(ViewPopupsTest, TheNoInternetNoticeRestartsItsAttentionLoopOnEveryOpening) {
  auto notice = Open(View::InternetWarningView);
  ASSERT_NE(notice, nullptr);
  auto* view = dynamic_cast<InternetWarningView*>(notice->viewObject.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->titleText->text(), Text("Oops"));
  EXPECT_EQ(view->warningText->text(), Text("InternetWarningText"));
  EXPECT_EQ(view->btnText->text(), Text("OK"));
  engine::ui::Graphic* icon = view->icon.Get();
  EXPECT_TRUE(engine::Tweens::IsTweening(icon));
  Settle();
  // Counted after Settle, so that the opening transition is not included. The second count is also
  // taken after a Settle, which makes the two comparable.
  const std::size_t running = engine::Tweens::Count();

  ButtonOf(notice, "OkButton")->Press();
  EXPECT_FALSE(controller->AnyViewShown());
  Frames().Advance(4.0, 30);  // well into the loop's wiggles
  auto again = Open(View::InternetWarningView);
  Settle();
  EXPECT_EQ(again->viewObject.Get(), view);
  EXPECT_TRUE(engine::Tweens::IsTweening(icon));
  EXPECT_EQ(engine::Tweens::Count(), running);  // one loop, begun afresh, not two
  EXPECT_FLOAT_EQ(icon->color().a, 1.0f);       // back in its first 3 s wait
  EXPECT_TRUE(controller->RemoveViewByNativeBackButton());
  EXPECT_FALSE(controller->AnyViewShown());
}

// Walks through the View values from 0 to kViewCount, so a view added to that range without a
// template or a working close button fails here.
TEST_F(ViewPopupsTest, EveryViewHasATemplateThatClosesOnItsClosePath) {
  // The quit prompt's and the notice's own close paths are checked above; every other
  // ordinary view is a stand-in whose button closes it.
  for (int i = 0; i < kViewCount; ++i) {
    const View id = View(i);
    SCOPED_TRACE(std::string(ViewName(id)));
    auto model = Open(id);
    ASSERT_NE(model, nullptr);
    Settle();
    // The quit prompt closes by its No button and the notice by its OK button; the remaining views
    // are expected to have a CloseButton.
    const char* button = id == View::GameQuitMessageView ? "NoButton"
                         : id == View::InternetWarningView ? "OkButton"
                                                           : "CloseButton";
    ASSERT_NE(ButtonOf(model, button), nullptr);
    ButtonOf(model, button)->Press();
    EXPECT_FALSE(controller->AnyViewShown());
  }
}

// Opens each notification view except the dialog with a listed notification, and checks that
// closing it removes that notification. The second part tests NotificationOf, which finds the
// notification a ViewObject stands for.
TEST_F(ViewPopupsTest, ABubblesStandInViewTakesItsNotificationOffTheList) {
  for (int i = 0; i < kNotificationViewTypeCount; ++i) {
    const auto id = NotificationViewType(i);
    // The dialog is opened with an InfoViewModel and not with a notification, so there is no list
    // entry for it to remove.
    if (id == NotificationViewType::DialogView) continue;
    SCOPED_TRACE(std::string(NotificationViewTypeName(id)));
    auto record = Listed(NotificationType::NewsNotification, id);
    auto model = OpenNote(id, ViewObject(record), {20.0f, 10.0f, 0.0f});
    ASSERT_NE(model, nullptr);
    auto* view = dynamic_cast<StandInView*>(model->viewObject.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleText->text(), Text(views_scene::StandInTitleKey(std::string(NotificationViewTypeName(id))).c_str()));
    Settle();
    // The back key runs the same path as the button; alternate them.
    if (i % 2)
      ButtonOf(model, "CloseButton")->Press();
    else
      EXPECT_TRUE(controller->RemoveViewByNativeBackButton());
    EXPECT_FALSE(IsListed(record));
    EXPECT_FALSE(controller->AnyViewShown());
  }

  // A raw record the list no longer holds is not touched.
  auto kept = Listed(NotificationType::NewsNotification, NotificationViewType::NewsView);
  // The shared pointer still owns the object, so this address stays valid; it is the missing list
  // entry that makes NotificationOf return null.
  NotificationModel* gone = kept.get();
  Game().notificationController->RemoveNotification(*kept);
  EXPECT_EQ(BaseView::NotificationOf(ViewObject(gone)), nullptr);
  auto listed = Listed(NotificationType::PackageNotification, NotificationViewType::NewsView);
  // A raw pointer is accepted while its notification is listed, and the shared pointer to that
  // same object comes back.
  EXPECT_EQ(BaseView::NotificationOf(ViewObject(listed.get())), listed);
  // A value that is no notification at all gives null instead of an exception.
  EXPECT_EQ(BaseView::NotificationOf(ViewObject(42)), nullptr);
}

// Checks the derived title key of each view name in both enums, the dialog included, against the
// table itself. The message names the view and the key, so a missing entry can be found from the
// output.
TEST_F(ViewPopupsTest, EveryStandInTitleIsAKeyOfTheTable) {
  const auto& table = Language::Instance()->LangDict();
  for (int i = 0; i < kViewCount; ++i) {
    const std::string key = views_scene::StandInTitleKey(std::string(ViewName(View(i))));
    EXPECT_TRUE(table.count(key)) << ViewName(View(i)) << ": " << key;
  }
  for (int i = 0; i < kNotificationViewTypeCount; ++i) {
    const std::string key = views_scene::StandInTitleKey(std::string(NotificationViewTypeName(NotificationViewType(i))));
    EXPECT_TRUE(table.count(key)) << NotificationViewTypeName(NotificationViewType(i)) << ": " << key;
  }
}

TEST_F(ViewPopupsTest, TheViewSpritesAreDrawn) {
  for (const char* name : {"Views/Panel", "Views/Button", "Views/Cross", "Views/DialogIcon", "Views/WarningIcon"}) {
    SCOPED_TRACE(name);
    auto sprite = engine::ui::Sprites::Find(name);
    ASSERT_NE(sprite, nullptr);
    // Counts fully opaque and fully clear pixels; partly transparent ones, such as soft edges, go
    // into neither count.
    int opaque = 0, clear = 0;
    for (const auto& pixel : sprite->texture()->Pixels()) {
      if (pixel.a == 255) ++opaque;
      if (pixel.a == 0) ++clear;
    }
    EXPECT_GT(opaque, 0);
    // The icons are shapes on a clear ground; the panel and button fill their squares.
    if (std::string(name) != "Views/Panel" && std::string(name) != "Views/Button") {
      EXPECT_GT(clear, 0);
    }
  }
}

}  // namespace
