#pragma once
// The live-ops controller's channels and the values their listeners read. Tuned features
// (research prices, the factory, birds, boosts, rewards) do not ask the controller for an
// offer: they hear one of the twenty static channels and then read `currentMultiplier`,
// `simpleReward` or `HolidayBundleReward`, and they ask `IsEvent` whether an offer of their
// kind runs:
//
//   LiveOpsContoller::SheepCloneRateEvent.Subscribe(this, &Factory::SheepCloningRateChanged);
//   LiveOpsContoller::FireLiveOpsEvent(EventTypes::Clone_Rate_Event);
//
// The channels outlive scenes, so GameController::Destroy calls ResetAllChannels with the
// hub's ResetAllEvents. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Texture.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/online/EventTypes.h"
#include "game/online/LiveOpsData.h"

namespace engine {
class Component;
namespace ui {
class Sprite;
}
}  // namespace engine

// Every channel, in the order the controller holds them. Declarations and ResetAllChannels
// are both made from this list, so a channel added here is reset like the others.
// clang-format off
#define LIVE_OPS_CHANNELS(X)                                                                \
  X(StrokeMultiplierEvent) X(WheelProbabilityEvent) X(SheepCloneRateEvent) X(BoostCostEvent) \
  X(SheepCloneRefillEvent) X(EagleFrequencyEvent) X(EagleMultiplierEvent) X(EagleSpeedEvent) \
  X(GoldenRewardEvent) X(CashRewardEvent) X(SpiritWoolRewardEvent) X(BoostTimeEvent)         \
  X(SpiritWoolMultiplierEvent) X(BoxRewardEvent) X(VideoRewardEvent) X(LavaGemsRewardEvent)  \
  X(CommonResearchCostEvent) X(EpicResearchCostEvent) X(PiggyBankMultiplierEvent)            \
  X(HolidayBundleEvent)
// clang-format on

class LiveOpsContoller {
 public:
  // A raise carries nothing: listeners read the controller's fields when called.
  using LiveOpsEvent = engine::Event<>;

  // Constant-initialised, so objects of any translation unit may subscribe during start-up.
#define LIVE_OPS_DECLARE_CHANNEL(channel) static inline constinit LiveOpsEvent channel;
  LIVE_OPS_CHANNELS(LIVE_OPS_DECLARE_CHANNEL)
#undef LIVE_OPS_DECLARE_CHANNEL

#define LIVE_OPS_COUNT_CHANNEL(...) +1
  static constexpr std::size_t kChannelCount = 0 LIVE_OPS_CHANNELS(LIVE_OPS_COUNT_CHANNEL);
#undef LIVE_OPS_COUNT_CHANNEL

  LiveOpsContoller() = default;
  ~LiveOpsContoller();
  LiveOpsContoller(const LiveOpsContoller&) = delete;
  LiveOpsContoller& operator=(const LiveOpsContoller&) = delete;

  // Restores a stored offer at load: the same day it is reloaded, shown and its figures
  // raised again; on another day it is reset. Ends the start-up block on acceptances.
  void Initialize();

  // The stored "OfferAvailable" is true and the claimed offer's time has not run out.
  bool IsOfferAvailable() const;
  // An offer is available and the stored "EventType" names `type`.
  bool IsEvent(EventTypes type) const;

  // The channel a kind raises, or none (0, 6, 16, 17, 23, 24 have none).
  static LiveOpsEvent* ChannelFor(EventTypes kind);
  // Raises the kind's channel; a kind without one does nothing.
  static void FireLiveOpsEvent(EventTypes kind);
  // Raises the channel of the stored offer's kind, so a stored offer takes effect again.
  // An unknown stored name raises nothing.
  void RefireEvent() const;

  // Every channel loses all its listeners, so after a reload raises reach only the new game.
  static void ResetAllChannels();

  // The view's display kind: "none" without a record; "OpenURL", "HolidayBundle", "News",
  // "SpinWheel" for those kinds on offer; else the record's first reward key, else "none".
  std::string EventType() const;
  // Seconds left of a claimed offer.
  std::int32_t RemainingTime() const { return expiryTime; }

  void ReloadOffer();
  // Loads the HUD icon's image, slides the icon in and starts its attention animation.
  void ShowIconImage();
  // Ends the offer: stored keys and figures back to none, the tuned features told, the
  // record dropped, the HUD icon hidden.
  void ResetOfferData();
  // Stores the accepted offer as available and unclaimed, its expiry from the record.
  void SetMessageData();

  // The countdown and the image wait; the caller starts them on the view stack.
  engine::Routine UpdateExpiry();
  engine::Routine DownloadImages(const std::string& url);

  void SetEventMultiplier(float multiplier);
  void SetSimpleRewardEvent(float reward);
  void SetHolidayBundleEvent(const std::string& productId);
  float GetEventMultiplier() const { return currentMultiplier; }
  float GetSimpleRewardEvent() const { return simpleReward; }
  const std::string& GetHolidayBundleEvent() const { return HolidayBundleReward; }
  std::int32_t GetHolidayBundleRewardid() const { return HolidayBundleRewardID; }
  void SetHolidayBundleRewardid(std::int32_t id) { HolidayBundleRewardID = id; }
  // Stores "Probability": the "2x", "3x", "4x", "8x" odds joined by ",". Throws when one
  // of them is missing.
  void SetWheelProbability(const LiveOpsData& record);

  // The claim from the offer view.
  void PerformActionOnOfferButton();
  // Keeps the record's product as the holiday bundle on offer and tells the shop.
  void SetAndFireHolidayBundleData();
  // Pays the holiday bundle once the shop has granted its product; nothing without a
  // record holding all four of its reward keys.
  void HolidayBundleRewardCallback();

  // The record a JSON object describes. Throws std::runtime_error for a text that is not a
  // JSON object, a "Time" that is not a 32-bit integer or a reward that is not a number.
  static LiveOpsData GetLiveOpsDataFromJSON(const std::string& json);

  void LoadCoverImageFromStorage();
  void LoadIconImageFromStorage();
  // The decoded PNG; a 1 x 1 clear texture when the file is missing or does not decode.
  static engine::Texture LoadTextureFromFile(const std::filesystem::path& path);
  // Writes the texture as PNG to the persistent data folder followed by `fileName`.
  static bool SaveTextureToFile(const engine::Texture& texture, const std::string& fileName);

  // Validates a message (one text, the record's JSON), takes its record as the current one
  // and answers whether it may run now. `validationReason` names why a record was refused.
  bool JsonValidator(const std::vector<std::string>& message);
  // Whether the current record may run now; trims its `Time` to the coming midnight and,
  // for an immediate offer, to the closing instant's time of day.
  bool IsEventExpired();
  // Accepts the validated record: stored, its image wait started.
  void EventInitializer();

  bool HasRecord() const { return jsonClass.has_value(); }
  const std::optional<LiveOpsData>& Record() const { return jsonClass; }
  // Whether the HUD shows the offer icon.
  bool IconShown() const { return iconShown_; }

  // Read by the listeners. The multiplier is 1 from construction: a listener that reads it
  // before any offer is loaded must see the normal figures, not zero.
  float currentMultiplier = 1.0f;
  float simpleReward = 0.0f;
  std::string HolidayBundleReward;
  std::int32_t HolidayBundleRewardID = 0;
  std::int32_t expiryTime = 0;  // seconds left of a claimed offer
  std::string helpshiftButtonText = "Accept Offer";
  std::string jsonString;
  EventTypes action = EventTypes::none;
  std::optional<LiveOpsData> jsonClass;
  std::string coverImage = "/CoverImage";
  std::string iconImage = "/IconImage";
  std::shared_ptr<const engine::ui::Sprite> coverImageSprite, iconImageSprite;
  bool checkingOffer = true;
  bool iconImageDownloaded = false;
  bool coverDownloaded = false;
  std::string validationReason;

  // Seconds the image wait waits for the images before it shows the offer without them.
  static constexpr int kImageWaitSeconds = 30;

 private:
  engine::Component* Runner() const;
  void StartCountdown();
  void StopCountdown();
  void StopImageWait();
  void HideOfferIcon();
  void OfferNotification(bool status);
  void DeleteCachedImages();
  static std::filesystem::path CachedImagePath(const std::string& name);

  // Each routine clears its flag when it ends or is stopped, so each runs at most once.
  engine::RoutineHandle countdown_, imageWait_;
  engine::Handle<engine::Component> countdownHost_, imageWaitHost_;
  bool countdownRunning_ = false, imageWaitRunning_ = false;
  bool iconShown_ = false;
};

static_assert(LiveOpsContoller::kChannelCount == 20, "the controller holds twenty channels");
