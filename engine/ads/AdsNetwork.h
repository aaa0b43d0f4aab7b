#pragma once
// The ads network the game shows adverts from. The network is started once; then the game
// creates ad objects (a rewarded video, an interstitial, an app-open ad), loads them and shows
// a loaded one. Every answer (started, loaded, failed, opened, rewarded, closed) reaches the
// game later, on the main thread, at a frame's start; never inside the call that asked.
// An ad object the game drops (its last shared_ptr let go) gets no more events.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine::ads {

enum class AdKind { Rewarded, Interstitial, AppOpen };

// "rewarded", "interstitial", "appOpen".
std::string_view KindName(AdKind kind);

// What a rewarded video grants, as the network reports it.
struct Reward {
  std::string type;
  double amount = 0.0;
  bool operator==(const Reward&) const = default;
};

class AdsNetwork;

// One ad slot: it holds at most one loaded advert, which a show uses up; a load after the
// close brings the next.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(std::weak_ptr<AdsNetwork> network, AdKind kind, std::string unitId);

  Event<> onLoaded;
  Event<std::string> onFailedToLoad;  // the network's error text
  Event<> onOpened;
  Event<Reward> onUserEarnedReward;   // rewarded videos only
  Event<> onClosed;
  Event<std::string> onFailedToShow;

  AdKind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }
  bool IsLoaded() const { return loaded_; }
  bool IsLoading() const { return loading_; }
  bool IsShowing() const { return showing_; }

  // Asks for an advert; onLoaded or onFailedToLoad follows. Ignored while a load is under way
  // or an advert is loaded and not yet shown.
  void Load();
  // Puts the loaded advert on screen: true when it went up (onOpened follows). False when
  // nothing is loaded, another advert is up or the network is gone.
  bool Show();

 private:
  friend class AdsNetwork;
  std::weak_ptr<AdsNetwork> network_;
  AdKind kind_;
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
  bool showing_ = false;
};

class AdsNetwork : public std::enable_shared_from_this<AdsNetwork> {
 public:
  virtual ~AdsNetwork() = default;

  // Starts the service; `completion` runs once, later, on the main thread. Ad objects load
  // only after it ran.
  virtual void Start(std::function<void()> completion) = 0;
  virtual bool IsStarted() const = 0;
  // A new ad object of the kind. The network must be owned by a shared_ptr.
  std::shared_ptr<Ad> CreateAd(AdKind kind, std::string unitId);
  // Whether an advert is on screen.
  virtual bool IsShowing() const = 0;

  // The network the game uses: the one a front end or a test installed, else one that
  // fills nothing. Null restores that.
  static AdsNetwork& Current();
  static void SetCurrent(std::shared_ptr<AdsNetwork> network);

 protected:
  friend class Ad;
  // A new ad object (a network may keep track of it).
  virtual void Created(const std::shared_ptr<Ad>& ad) { (void)ad; }
  // `ad` asked for an advert (it is not loading nor loaded).
  virtual void StartLoad(const std::shared_ptr<Ad>& ad) = 0;
  // `ad` holds a loaded advert: put it up, or answer false.
  virtual bool StartShow(const std::shared_ptr<Ad>& ad) = 0;

  // The answers, raised on the main thread by a network.
  static void Loaded(Ad& ad);
  static void FailedToLoad(Ad& ad, std::string error);
  static void Opened(Ad& ad);
  static void EarnedReward(Ad& ad, Reward reward);
  static void Closed(Ad& ad);
  static void FailedToShow(Ad& ad, std::string error);
};

}  // namespace engine::ads
