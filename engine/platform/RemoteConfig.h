#pragma once
// The remote-configuration service: defaults set by the game, values fetched from a
// service and activated, and each key's value (the activated one, else the default).
// A real service may end its fetch on another thread; the local one has no service behind
// it: a fetch succeeds on the next frame with no values, so the defaults stay in force.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {

// How a fetch task ended.
enum class RemoteFetchTask { Completed, Canceled, Faulted };
// The outcome of the latest fetch.
enum class RemoteFetchStatus { Success, Failure, Pending };
enum class RemoteFetchFailure { None, Throttled, Error };

struct RemoteConfigInfo {
  RemoteFetchStatus lastFetchStatus = RemoteFetchStatus::Pending;
  RemoteFetchFailure lastFetchFailureReason = RemoteFetchFailure::None;
  DateTime throttledEndTime;  // when throttled: until when
  DateTime fetchTime;         // the latest successful fetch
};

using RemoteDefault = std::variant<std::int64_t, double, bool, std::string>;

// One key's value, readable as the type its reader expects.
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  explicit RemoteConfigValue(RemoteDefault value) : value_(std::move(value)) {}
  bool HasValue() const { return value_.has_value(); }
  // Numbers and bools read across types; a text reads as a number or as "true"/"1". A
  // missing value or unreadable text gives 0 or false.
  std::int64_t LongValue() const;
  double DoubleValue() const;
  bool BooleanValue() const;
  std::string StringValue() const;

 private:
  std::optional<RemoteDefault> value_;
};

class RemoteConfig {
 public:
  using FetchDone = std::function<void(RemoteFetchTask)>;

  virtual ~RemoteConfig() = default;
  virtual void SetDefaults(const std::map<std::string, RemoteDefault>& defaults) = 0;
  // Fetches values newer than `cacheExpirationSeconds` allows (0: always fresh); `done`
  // runs once when the task ends.
  virtual void FetchAsync(double cacheExpirationSeconds, FetchDone done) = 0;
  virtual RemoteConfigInfo Info() const = 0;
  // Makes the fetched values the ones GetValue gives.
  virtual void FetchAndActivate() = 0;
  virtual RemoteConfigValue GetValue(std::string_view key) const = 0;

  // The service the game uses; the local one until the front end or a test installs another.
  static RemoteConfig& Current();
  static void SetCurrent(std::shared_ptr<RemoteConfig> config);
};

// Defaults only: a fetch ends on the next frame (through the main-thread queue) in
// success, with nothing fetched.
class LocalRemoteConfig : public RemoteConfig {
 public:
  void SetDefaults(const std::map<std::string, RemoteDefault>& defaults) override { defaults_ = defaults; }
  void FetchAsync(double cacheExpirationSeconds, FetchDone done) override;
  RemoteConfigInfo Info() const override { return *info_; }
  void FetchAndActivate() override {}
  RemoteConfigValue GetValue(std::string_view key) const override;

 private:
  std::map<std::string, RemoteDefault> defaults_;
  // Shared with a posted fetch end, which may run after this service was replaced.
  std::shared_ptr<RemoteConfigInfo> info_ = std::make_shared<RemoteConfigInfo>();
};

// For tests: fetches wait until the test ends them; calls are recorded.
class FakeRemoteConfig : public RemoteConfig {
 public:
  void SetDefaults(const std::map<std::string, RemoteDefault>& defaults) override;
  void FetchAsync(double cacheExpirationSeconds, FetchDone done) override;
  RemoteConfigInfo Info() const override { return info; }
  void FetchAndActivate() override;
  RemoteConfigValue GetValue(std::string_view key) const override;

  // Ends the oldest waiting fetch: sets `info` and runs its callback.
  void EndFetch(RemoteFetchTask task, RemoteConfigInfo status);
  std::size_t WaitingFetches() const { return waiting_.size(); }

  RemoteConfigInfo info;
  std::map<std::string, RemoteDefault> defaults;
  std::map<std::string, RemoteDefault> fetched;    // what the service would send
  std::map<std::string, RemoteDefault> activated;  // what FetchAndActivate made current
  std::vector<std::string> calls;                  // "SetDefaults", "FetchAsync(0)", "FetchAndActivate"

 private:
  std::vector<FetchDone> waiting_;
};

}  // namespace engine
