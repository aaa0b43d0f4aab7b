#pragma once
// A timed pack offer: golden wool and cash (and, for the starter pack, a dog) sold for a few
// minutes after the player first becomes active. The starter pack and the random pack are
// the same machine with two configurations (their stored keys, remote text, shop product,
// hub event and whether a dog comes with it); StarterPack.h and RandomPackController.h give
// each its own names.
//
// The offer's text comes from title data ("Durration=10;GoldenWool=2000;CashAmount=5;
// DogID=1;MultiplierValue=20"); the running state lives in the store (flag, end time, the
// two reminder times, the duration), so an offer survives restarts and its countdown is
// computed from the stored end, never counted. Plain object held by the registry; main
// thread only.

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/core/Utility.h"
#include "game/ui/NotificationType.h"

class TimedPack {
 public:
  // What tells the two packs apart.
  struct Config {
    const char* name;  // for logs
    std::string_view runningKey, claimedKey, initialTimeKey, endTimeKey, notificationKey, notification1Key,
        firstOpenedKey;
    std::string (*configuredText)();  // the remote text as stored by Configs
    std::string_view compiledText;    // the built-in text, replaced at Initialize
    int shopIndex;                    // the product OfferClaimed requests
    bool givesDog;
    bool remindsPlayer;               // schedules the 90 % and 95 % reminders
    NotificationType notificationKind;
    // Raises the pack's hub event with 0 (initialise), 1 (uninitialise) or 2 (counter).
    void (*raise)(int event);
    void (*buyAnalytics)();
    std::string_view reminderTexts[2];
    std::string_view reminderTitles[2];
  };

  static constexpr int kMaxMinutes = 1440;
  static constexpr int kPlaceholder = 100;  // the reward figures until a valid text is read
  static constexpr int kReplacementDog = 5;
  static constexpr int kDogIdCount = 13;
  static constexpr int kDogTries = 15;
  static constexpr int kReminderIds[2] = {10, 11};

  explicit TimedPack(const Config& config);
  virtual ~TimedPack() = default;
  TimedPack(const TimedPack&) = delete;
  TimedPack& operator=(const TimedPack&) = delete;

  // Starts the offer from the configured text: stores the running flag, the duration (at
  // most a day), the end and the two reminder times, then initialises. A text that does
  // not validate, or a duration that is not a whole number above 0, ends the offer at once.
  void CreatePack();
  // At load: takes the configured text and the stored state; a running offer raises the
  // counter (twice when already claimed), and one whose text no longer validates ends.
  void Initialize();
  // Seconds left, computed from the stored end (the HUD asks every 0.5 s). At or past the
  // end: 0, and the offer ends. A clock turned back so that more than the whole duration
  // remains puts the end at now + the duration.
  double PackTimer();
  // Raises the counter event (nothing in the game calls these).
  void TriggerPack();
  void StartHudCounter() { TriggerPack(); }
  // The dialog's claim: requests the pack's product from the shop.
  void OfferClaimed() { GiveReward(); }
  void GiveReward();
  // The shop's grant of the pack's product: the golden wool through the reward fly-in, the
  // dog (starter pack), the cash, then the offer ends and the reminders are rescheduled.
  // Figures not read yet come from the configured text, else from the built-in one.
  void RewardCallback();
  // The reminders of a running offer (starter pack only), from the stored times.
  void setNotification();
  // The dog the pack would give now: the configured dog when it is free to take (not
  // bought, not the dog in use), else the first not bought walking down (1 wraps to 13);
  // the configured dog after 15 tries.
  int PurchasableDogId() const;

  // The dialog marks the offer seen: stores the claimed flag and raises the counter.
  void MarkClaimed();

  // --- Read-only -------------------------------------------------------------------------
  double Timer() const { return packDuration; }
  bool IsClaimed() const { return isClaimed; }
  bool IsRunning() const { return isRunning; }
  int GoldenWoolAmount() const { return goldenWoolAmount; }
  int CashAmount() const { return cashAmount; }
  int MultiplierValue() const { return multiplierValue; }
  int DogId() const { return dogID; }
  const Config& config() const { return config_; }
  // The stored running flag (what the interstitial rules and the report read).
  bool StoredRunning() const;
  // Whether a text validates: more than four entries, with GoldenWool, CashAmount, DogID
  // and MultiplierValue present as digits only.
  static bool IsValid(const Utility::StringMap& entries);
  // Digits only, not empty, and within an int.
  static bool ReadWhole(const std::string& text, int& value);

  // --- Fields ----------------------------------------------------------------------------
  std::string serverData;
  Utility::StringMap serverDataArray;
  int goldenWoolAmount = kPlaceholder;
  int cashAmount = kPlaceholder;
  int dogID = kPlaceholder;
  int multiplierValue = kPlaceholder;
  bool isRunning = false;
  bool isClaimed = false;
  engine::DateTime endTime;                       // the offer's end
  engine::DateTime notificationTime1, notificationTime2;  // the 90 % and 95 % reminders
  int SavedTime = 0;                              // the duration in minutes
  double packDuration = 0.0;                      // seconds left as last computed

 protected:
  // Ends the offer: the stored flags cleared and the uninitialise event raised. The
  // in-memory running flag stays set.
  void UnInitialize();

 private:
  // Reads serverData into serverDataArray and, when valid, the reward figures.
  bool ParseServerData();
  void GiveDog();

  const Config& config_;
  bool figuresRead_ = false;  // the reward figures come from a valid text
};
