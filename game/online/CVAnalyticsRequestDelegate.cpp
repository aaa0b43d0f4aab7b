#include "game/online/CVAnalyticsRequestDelegate.h"

#include <string>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/objects/Routine.h"
#include "engine/platform/Device.h"
#include "game/core/Utility.h"
#include "game/online/ServerController.h"

namespace {

// Four decimal parts from 0 to 255, the first 127. Other spellings ("127.1", "0x7f.0.0.1")
// are refused rather than decoded.
bool IsLoopbackQuad(std::string_view host) {
  int parts = 0;
  std::size_t start = 0;
  while (start <= host.size()) {
    std::size_t dot = host.find('.', start);
    if (dot == std::string_view::npos) dot = host.size();
    const std::string_view part = host.substr(start, dot - start);
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const int value = std::stoi(std::string(part));
    if (value > 255 || (parts == 0 && value != 127)) return false;
    ++parts;
    start = dot + 1;
    if (dot == host.size()) break;
  }
  return parts == 4;
}

bool IsLoopbackHost(std::string_view host) {
  return engine::EqualsNoCase(host, "localhost") || host == "[::1]" || IsLoopbackQuad(host);
}

engine::Routine WaitForAnswer(std::shared_ptr<engine::HttpRequest> request) {
  // A frame-by-frame poll rather than WaitUntil: g++ 12 destroys a capturing lambda in a
  // co_await expression twice when the routine is stopped mid-wait (a quit, a reset).
  while (!request->IsDone()) co_await engine::NextFrame();
  // Read and let go: a report that did not arrive is not worth another report.
  [[maybe_unused]] const std::string& error = request->Response().error;
}

}  // namespace

void CVAnalyticsRequestDelegate::SendPostRequest(std::string_view url, std::string_view type,
                                                 std::string_view logString, bool isImmediate) {
  (void)isImmediate;
  ExecutePostRequest({std::string(url), std::string(logString), std::string(type)});
}

std::shared_ptr<engine::HttpRequest> CVAnalyticsRequestDelegate::ExecutePostRequest(
    const AnalyticsObject& analyticsObject) {
  // No address configured: the run simply sends no reports.
  if (analyticsObject.requestString.empty()) return nullptr;
  if (!IsReportAddress(analyticsObject.requestString)) {
    // The address is not echoed: it may carry a key.
    if (!warnedRefusedAddress_)
      engine::Log::Warning("Error reports are not sent: their address is neither https nor http to this machine");
    warnedRefusedAddress_ = true;
    return nullptr;
  }
  auto request = engine::HttpClient::Current().PostForm(analyticsObject.requestString, BuildForm(analyticsObject));
  // The routine only reads the outcome, so a report posted while the hook object is not
  // yet enabled (during a scene build) goes out without it.
  if (IsActiveAndEnabled()) StartCoroutine(WaitForAnswer(request));
  return request;
}

bool CVAnalyticsRequestDelegate::IsReportAddress(std::string_view url) {
  if (!engine::HttpClient::IsAllowedUrl(url)) return false;
  if (engine::StartsWithNoCase(url, "https://")) return true;
  std::string_view authority = url.substr(7);  // IsAllowedUrl took only http and https
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Whatever stands before an "@" is a user name, not the host.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view rest = host.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    host = host.substr(0, close + 1);
  } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  return IsLoopbackHost(host);
}

std::string CVAnalyticsRequestDelegate::BuildMessage(const AnalyticsObject& analyticsObject) {
  engine::Device& device = engine::Device::Current();
  const std::pair<const char*, std::string> members[] = {
      {"user_id", ServerController::SharedInstance().PlayFabID()},
      {"app_id", std::string(kAppId)},
      {"username", ""},
      {"custom_json", ""},
      {"platform", std::string(kPlatform)},
      {"id_fv", device.DeviceUniqueIdentifier()},
      {"type", analyticsObject.type},
      {"log", analyticsObject.logString},
      {"device_type", device.DeviceModel()},
      {"os", device.OperatingSystem()},
      {"game_version", Utility::GetBundleVersion()},
  };
  engine::Json message = engine::Json::object();
  for (const auto& [name, value] : members) {
    if (!value.empty()) message[name] = value;
  }
  return Utility::ToJSON(message);
}

engine::HttpClient::Form CVAnalyticsRequestDelegate::BuildForm(const AnalyticsObject& analyticsObject) {
  return {{"Action", "SendMessage"}, {"Version", "2012-11-05"}, {"MessageBody", BuildMessage(analyticsObject)}};
}
