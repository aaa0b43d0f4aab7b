/*
 * Reads configuration values across types and provides a local service and a recording fake. A
 * value wraps an optional variant, and each reader visits it to convert whatever is held, with
 * zero, false or empty text when there is none. Both services start a fetch by marking the status
 * Pending and run its callback later: the local one from the main-thread queue, the fake when
 * EndFetch is called. Both update the fetch info before the callback, so that it can read the
 * result.
 */
#include "engine/platform/RemoteConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Culture.h"
#include "engine/core/MainThread.h"

namespace engine {

namespace {

std::shared_ptr<RemoteConfig>& Slot() {
  static std::shared_ptr<RemoteConfig> config = std::make_shared<LocalRemoteConfig>();
  return config;
}

// Drops whitespace everywhere, not just at the ends, so " Tr ue" becomes "true". The unsigned
// casts are needed because the character functions are undefined for negative values.
std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::int64_t RemoteConfigValue::LongValue() const {
  if (!value_) return 0;
  struct Visitor {
    std::int64_t operator()(std::int64_t v) const { return v; }
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    std::int64_t operator()(double v) const { return std::int64_t(v); }
    std::int64_t operator()(bool v) const { return v ? 1 : 0; }
    std::int64_t operator()(const std::string& v) const {
      return Culture::Invariant()->TryParseInt64(v).value_or(0);
    }
  };
  return std::visit(Visitor{}, *value_);
}

double RemoteConfigValue::DoubleValue() const {
  if (!value_) return 0;
  struct Visitor {
    double operator()(std::int64_t v) const { return double(v); }
    double operator()(double v) const { return v; }
    double operator()(bool v) const { return v ? 1 : 0; }
    double operator()(const std::string& v) const { return Culture::Invariant()->TryParseDouble(v).value_or(0); }
  };
  return std::visit(Visitor{}, *value_);
}

bool RemoteConfigValue::BooleanValue() const {
  if (!value_) return false;
  struct Visitor {
    bool operator()(std::int64_t v) const { return v != 0; }
    // Not the same as testing LongValue: 0.5 is true here but 0 there.
    bool operator()(double v) const { return v != 0; }
    bool operator()(bool v) const { return v; }
    bool operator()(const std::string& v) const {
      // Only these two words count, so the text "2" is false although the number 2 is true.
      const std::string word = Lower(v);
      return word == "true" || word == "1";
    }
  };
  return std::visit(Visitor{}, *value_);
}

std::string RemoteConfigValue::StringValue() const {
  if (!value_) return {};
  struct Visitor {
    std::string operator()(std::int64_t v) const { return Culture::Invariant()->ToString(v); }
    std::string operator()(double v) const { return Culture::Invariant()->ToString(v); }
    // The same words that BooleanValue accepts, so a bool survives being passed on as text.
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, *value_);
}

RemoteConfig& RemoteConfig::Current() { return *Slot(); }

void RemoteConfig::SetCurrent(std::shared_ptr<RemoteConfig> config) {
  // Null installs a new local service without defaults; SetDefaults has to be called on it again.
  Slot() = config ? std::move(config) : std::make_shared<LocalRemoteConfig>();
}

void LocalRemoteConfig::FetchAsync(double, FetchDone done) {
  info_->lastFetchStatus = RemoteFetchStatus::Pending;
  // Captures the shared info instead of `this`, so the fetch can end after the service is
  // destroyed. The expiry argument is ignored, and each call posts its own end.
  MainThread::Post([info = info_, done = std::move(done)] {
    info->lastFetchStatus = RemoteFetchStatus::Success;
    info->lastFetchFailureReason = RemoteFetchFailure::None;
    info->fetchTime = DateTime::UtcNow();
    if (done) done(RemoteFetchTask::Completed);
  });
}

RemoteConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
  // The map's comparator takes only std::string, hence the copy of the key.
  const auto found = defaults_.find(std::string(key));
  return found == defaults_.end() ? RemoteConfigValue() : RemoteConfigValue(found->second);
}

void FakeRemoteConfig::SetDefaults(const std::map<std::string, RemoteDefault>& values) {
  calls.push_back("SetDefaults");
  // Replaces the whole set: a default missing from the new map is gone.
  defaults = values;
}

void FakeRemoteConfig::FetchAsync(double cacheExpirationSeconds, FetchDone done) {
  calls.push_back("FetchAsync(" + Culture::Invariant()->ToString(cacheExpirationSeconds) + ")");
  info.lastFetchStatus = RemoteFetchStatus::Pending;
  // An empty callback is queued too, so that each EndFetch still matches one FetchAsync.
  waiting_.push_back(std::move(done));
}

void FakeRemoteConfig::FetchAndActivate() {
  calls.push_back("FetchAndActivate");
  // Merges into what is active: with a=1 active and only b=2 fetched, both are active afterwards.
  // A key the service stops sending keeps its old value.
  for (const auto& [key, value] : fetched) activated[key] = value;
}

RemoteConfigValue FakeRemoteConfig::GetValue(std::string_view key) const {
  const std::string k(key);
  // An activated value hides the default. Values in `fetched` stay invisible until
  // FetchAndActivate copies them.
  if (const auto found = activated.find(k); found != activated.end()) return RemoteConfigValue(found->second);
  if (const auto found = defaults.find(k); found != defaults.end()) return RemoteConfigValue(found->second);
  return {};
}

void FakeRemoteConfig::EndFetch(RemoteFetchTask task, RemoteConfigInfo status) {
  if (waiting_.empty()) return;
  FetchDone done = std::move(waiting_.front());
  // Removed before the callback runs, because the callback may start another fetch and so change
  // waiting_.
  waiting_.erase(waiting_.begin());
  info = status;
  if (done) done(task);
}

}  // namespace engine
