#include "game/online/CVAnalyticsRequestDelegate.h"

#include <utility>

#include "engine/core/Json.h"
#include "engine/objects/Routine.h"
#include "engine/platform/Device.h"
#include "game/core/Utility.h"
#include "game/online/ServerController.h"

namespace {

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
  auto request = engine::HttpClient::Current().PostForm(analyticsObject.requestString, BuildForm(analyticsObject));
  // The routine only reads the outcome, so a report posted while the hook object is not
  // yet enabled (during a scene build) goes out without it.
  if (IsActiveAndEnabled()) StartCoroutine(WaitForAnswer(request));
  return request;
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
