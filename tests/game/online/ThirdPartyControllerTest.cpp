#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/Utility.h"
#include "game/ui/InfoViewController.h"
#include "game/ui/Language.h"
#include "game/ui/TextFill.h"
#include "tests/game/online/SignInFixture.h"

namespace {

class ThirdPartyControllerTest : public SignInFixture {
 public:
  // A "UserState" text with this lifetime cash, among other pairs and pieces that are no pair.
  static std::string CloudCash(double cash) {
    return "Cash=12;junk;a=b=c;CashOver_LifeTime=" + engine::Culture::Current()->ToString(cash) + ";WoolLevel=3";
  }
};

// The choice between the cloud state and the local one, from the platform login's answer
// to the gate, per account and cloud state.
TEST_F(ThirdPartyControllerTest, TheCloudStateChoiceSettlesTheGate) {
  enum Press { None, Restore, Keep };
  struct Row {
    const char* name;
    const char* account;
    bool newlyCreated;
    std::optional<std::string> userState;  // none: no "UserState" entry
    bool fetchFails, linkFails;
    Press press;
    // Expected.
    bool dialog;
    int links;
    bool gate;
    bool restore;  // a restore by reload was asked for
    int backups;
    std::vector<std::string> events;
  };
  const std::string ahead = CloudCash(kLocalCash + 10001), level = CloudCash(kLocalCash + 10000);
  const std::string sameKeep = "Same_User_Progress_Restore_GP:KeepLocal";
  const std::string diffKeep = "Different_User_Progress_Restore_GP:KeepLocal";
  const std::string diffRestore = "Different_User_Progress_Restore_GP:RestoreCloud";
  const std::string in = "SignedIn_User_GP";
  const Row rows[] = {
      {"same, no cloud state", kDevice, false, std::nullopt, false, false, None, false, 0, true, false, 0, {in}},
      {"same, 10,000 ahead", kDevice, false, level, false, false, None, false, 0, true, false, 0, {in}},
      {"same, 10,001 ahead, keep", kDevice, false, ahead, false, false, Keep, true, 0, true, false, 1,
       {in, sameKeep, "Backup_User_GP"}},
      {"same, 10,001 ahead, restore", kDevice, false, ahead, false, false, Restore, true, 0, false, true, 0,
       {in, "Same_User_Progress_Restore_GP:RestoreCloud"}},
      {"same, Server_Sync 1", kDevice, false, ahead + ";Server_Sync=1", false, false, None, false, 0, false, true, 0, {in}},
      {"same, Server_Sync 0", kDevice, false, "Server_Sync=0;CashOver_LifeTime=1", false, false, None, false, 0, false,
       false, 0, {in}},
      {"same, unreadable cloud state", kDevice, false, "CashOver_LifeTime=1;CashOver_LifeTime=90000", false, false,
       None, false, 0, true, false, 0, {in}},
      {"same, fetch fails", kDevice, false, std::nullopt, true, false, None, false, 0, true, false, 0, {in}},
      {"new account", kOther, true, std::nullopt, false, false, None, false, 1, true, false, 0, {in, diffKeep}},
      {"new account, link fails", kOther, true, std::nullopt, false, true, None, false, 1, false, false, 0,
       {in, diffKeep}},
      {"other, no cloud state", kOther, false, std::nullopt, false, false, None, false, 1, true, false, 0,
       {in, diffKeep}},
      {"other, not ahead", kOther, false, level, false, false, None, false, 1, true, false, 0, {in, diffKeep}},
      {"other, ahead, keep", kOther, false, ahead, false, false, Keep, true, 1, true, false, 0, {in, diffKeep}},
      {"other, ahead, restore", kOther, false, ahead, false, false, Restore, true, 1, false, true, 0,
       {in, diffRestore}},
      {"other, ahead, restore, link fails", kOther, false, ahead, false, true, Restore, true, 1, false, false, 0,
       {in, diffRestore}},
      {"other, fetch fails", kOther, false, std::nullopt, true, false, None, false, 0, false, false, 0, {in}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    const Language* language = Language::Instance();
    AnswerLogin(row.account, row.newlyCreated);
    if (row.fetchFails) Backend().Answer(Op::GetUserData, Reply::WithError(engine::backend::Error::ServiceUnavailable));
    else AnswerUserData(row.userState);
    if (row.linkFails)
      Backend().Answer(Op::LinkCustomID, Reply::WithError(engine::backend::Error::LinkedAccountAlreadyClaimed));
    else Backend().Answer(Op::LinkCustomID, Reply::WithData(engine::Json::object()));
    SignIn();

    const bool linkFailed = Dialog() && Dialog()->description == language->GetText("AccountLinkingFailed");
    EXPECT_EQ(Dialog() != nullptr && !linkFailed, row.dialog);
    if (row.dialog) {
      ASSERT_NE(Dialog(), nullptr);
      const double cloud = kLocalCash + 10001;
      EXPECT_EQ(Dialog()->title, "");
      EXPECT_EQ(Dialog()->description,
                TextFill::Format(language->GetText("CloudStateMessage"), Utility::ConvertToUIString(cloud, true)));
      EXPECT_EQ(Dialog()->position, glm::vec3(0.0f, 1.0f, 0.0f));
      EXPECT_EQ(Dialog()->rightBtnText, language->GetText("RestoreCloudState"));
      EXPECT_EQ(Dialog()->leftBtnText, language->GetText("KeepCurrentState"));
      EXPECT_FALSE(Platform().ReadyForBackup()) << "nothing is backed up before the choice";
      Settle();
      InfoViewController* dialog = Info().dialogViewController.Get();
      ASSERT_NE(dialog, nullptr);
      if (row.press == Restore) dialog->RightButtonButtonClicked();
      else dialog->LeftButtonButtonClicked();
      Settle();
      Pump();
    }
    EXPECT_EQ(Backend().CallCount(Op::LinkCustomID), std::size_t(row.links));
    EXPECT_EQ(Platform().ReadyForBackup(), row.gate);
    EXPECT_EQ(DatabaseManager::GetBool("RestoreUserState", false), row.restore);
    EXPECT_EQ(session->Backups(), std::size_t(row.backups));
    EXPECT_EQ(Events(), row.events);
    // A failed link tells the player; nothing else leaves a dialog up.
    const InfoViewModel* left = Dialog();
    EXPECT_EQ(left && left->description == language->GetText("AccountLinkingFailed"), row.linkFails);
    if (row.links > 0) {
      const auto& link = Backend().Calls().back();
      EXPECT_EQ(link.op, Op::LinkCustomID);
      EXPECT_EQ(link.body.value("ForceLink", false), true);
    }
  }
}

// A state the back end asks to restore ("Server_Sync" 1) is restored once: the launch after
// the restore signs in to the same answer and must not reload again; a new one restores.
TEST_F(ThirdPartyControllerTest, ARequestedRestoreRunsOncePerCloudState) {
  struct Step {
    const char* name;
    std::string userState;
    bool restore;
  };
  const Step steps[] = {
      {"asked", "Server_Sync=1;CashOver_LifeTime=5", true},
      {"the launch after it", "Server_Sync=1;CashOver_LifeTime=5", false},
      {"a new state asked", "Server_Sync=1;CashOver_LifeTime=7", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    DatabaseManager::SetBool("RestoreUserState", false);  // as the start-up's restore leaves it
    Game().thirdPartyController = std::make_shared<ThirdPartyController>();
    AnswerLogin(kDevice, false);
    AnswerUserData(step.userState);
    SignIn();
    EXPECT_EQ(DatabaseManager::GetBool("RestoreUserState", false), step.restore);
    EXPECT_FALSE(Platform().ReadyForBackup());
    EXPECT_EQ(Dialog(), nullptr);
  }
}

// An offline start has no device account: every platform account is another one, and one
// whose state is not ahead ends as the device's own would (linked, gate open).
TEST_F(ThirdPartyControllerTest, AnEmptyDeviceAccountTakesTheOtherAccountRoad) {
  ServerController::SharedInstance().SetPlayfabId("");
  AnswerLogin(kDevice, false);
  AnswerUserData(CloudCash(kLocalCash));
  Backend().Answer(Op::LinkCustomID, Reply::WithData(engine::Json::object()));
  SignIn();
  EXPECT_EQ(Backend().CallCount(Op::GetUserData), 1u);
  EXPECT_EQ(Backend().CallCount(Op::LinkCustomID), 1u);
  EXPECT_TRUE(Platform().ReadyForBackup());
  EXPECT_EQ(Dialog(), nullptr);
}

// The stored "BackupUserState" asks the next sign-in to write the local state over the cloud.
TEST_F(ThirdPartyControllerTest, TheForcedBackupSendsOnlyWhenLoggedInAndKeepsTheFlagOnFailure) {
  struct Row {
    const char* name;
    bool flag, loggedIn, fails;
    bool sent;       // result and request
    bool flagAfter;  // after the answer
    bool gate;
  };
  const Row rows[] = {
      {"no flag", false, true, false, false, false, false},
      {"sent, acknowledged", true, true, false, true, false, true},
      {"sent, failed", true, true, true, true, true, false},
      {"logged out", true, false, false, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    if (!row.loggedIn) {
      session->fake = std::make_shared<engine::FakeBackendTransport>();
      engine::BackendTransport::SetCurrent(session->fake);
    }
    if (row.fails) Backend().Answer(Op::UpdateUserData, Reply::WithError(engine::backend::Error::ServiceUnavailable));
    DatabaseManager::SetBool("BackupUserState", row.flag);
    EXPECT_EQ(Platform().ForceBackupUserStateOnServer(), row.sent);
    EXPECT_EQ(DatabaseManager::GetBool("BackupUserState", true), row.flag && !row.sent);
    Pump();
    EXPECT_EQ(session->Backups(), row.sent ? 1u : 0u);
    EXPECT_EQ(DatabaseManager::GetBool("BackupUserState", false), row.flagAfter);
    EXPECT_EQ(Platform().ReadyForBackup(), row.gate);
  }
}

// With the flag set, the same account's sign-in backs up at once instead of comparing states.
TEST_F(ThirdPartyControllerTest, TheSameAccountsSignInWithTheFlagBacksUpWithoutFetching) {
  DatabaseManager::SetBool("BackupUserState", true);
  AnswerLogin(kDevice, false);
  SignIn();
  EXPECT_EQ(session->Backups(), 1u);
  EXPECT_EQ(Backend().CallCount(Op::GetUserData), 0u);
  EXPECT_TRUE(Platform().ReadyForBackup());
  EXPECT_FALSE(DatabaseManager::GetBool("BackupUserState", true));
}

// Failures of the platform or of its back-end login leave a guest; the permission is kept
// only when the platform said yes.
TEST_F(ThirdPartyControllerTest, ASignInThatFailsLeavesAGuestWithTheGateClosed) {
  struct Row {
    const char* name;
    bool platformOk;
    bool loginOk;
    bool permission;
    std::vector<std::string> events;
  };
  const Row rows[] = {
      {"platform refuses", false, false, false, {"Guest_User_GP"}},
      {"back-end login refused", true, false, true, {"Guest_User_GP"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    Platform().readyForBackup = true;
    platform->SetOutcome(row.platformOk);
    Backend().Answer(Op::LoginWithPlatformAccount, Reply::WithError(engine::backend::Error::InvalidAuthCode));
    SignIn();
    EXPECT_EQ(Backend().CallCount(Op::LoginWithPlatformAccount), row.platformOk ? 1u : 0u);
    if (row.platformOk) EXPECT_EQ(Backend().Calls().back().body.value("ServerAuthCode", ""), "fake-auth-code");
    EXPECT_FALSE(Platform().ReadyForBackup());
    EXPECT_EQ(Game().gpSignInController->CanSignInToGPGS(), row.permission);
    EXPECT_EQ(Events(), row.events);
  }
}

// Signing out stops the backups; the registry's backup reads the gate.
TEST_F(ThirdPartyControllerTest, SignOutClosesTheGateAndTheBackupsStop) {
  AnswerLogin(kOther, true);
  Backend().Answer(Op::LinkCustomID, Reply::WithData(engine::Json::object()));
  SignIn();
  ASSERT_TRUE(Platform().ReadyForBackup());
  ASSERT_TRUE(Platform().IsUserSignedIn());
  Game().BackupUserStateOnServer();
  Pump();
  EXPECT_EQ(session->Backups(), 1u);

  Platform().restoreRemoteUserState = true;
  Platform().SignOutUser();
  EXPECT_FALSE(Platform().IsUserSignedIn());
  EXPECT_FALSE(Platform().ReadyForBackup());
  EXPECT_FALSE(Platform().restoreRemoteUserState);
  EXPECT_EQ(platform->signOutCalls, 1);
  Game().BackupUserStateOnServer();
  Pump();
  EXPECT_EQ(session->Backups(), 1u);
  const std::vector<std::string> events = Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"Backup_User_GP", "Guest_User_GP"}));
}

// An answer that arrives after the controller is gone (a reload) does nothing.
TEST_F(ThirdPartyControllerTest, AnswersForAControllerThatIsGoneAreDropped) {
  AnswerLogin(kOther, true);
  Platform().SignInUser();
  engine::MainThread::Drain();  // the platform's answer: the login is sent
  Game().thirdPartyController = std::make_shared<ThirdPartyController>();
  Pump();
  EXPECT_EQ(Backend().CallCount(Op::LinkCustomID), 0u);
  EXPECT_FALSE(Platform().ReadyForBackup());
}

}  // namespace
