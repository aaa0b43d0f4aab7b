#pragma once
// The error reports' transport: writes a report as the queue's JSON message and posts it as
// a form. A report that fails is dropped: neither retried nor reported again. Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/objects/Component.h"
#include "game/online/AnalyticsObject.h"

class CVAnalyticsRequestDelegate : public engine::Component {
 public:
  static constexpr std::string_view kAppId = "Marrowby";
  static constexpr std::string_view kPlatform = "android";

  // `isImmediate` is not used.
  void SendPostRequest(std::string_view url, std::string_view type, std::string_view logString, bool isImmediate);
  // Posts the report to its address and waits for the answer in a routine; nothing when the
  // address is empty or not a report address (one warning for the transport's life, which
  // does not show the address). The request, or null when nothing was posted.
  std::shared_ptr<engine::HttpRequest> ExecutePostRequest(const AnalyticsObject& analyticsObject);

  // Where a report may go: an https address, or http to this machine only (127.0.0.0/8,
  // [::1], localhost), as reports carry the device's identifier and the player's id.
  static bool IsReportAddress(std::string_view url);

  // The JSON message: "user_id", "app_id", "username", "custom_json", "platform", "id_fv",
  // "type", "log", "device_type", "os", "game_version", in that order, every empty one left
  // out.
  static std::string BuildMessage(const AnalyticsObject& analyticsObject);
  // "Action", "Version" and "MessageBody" (the message).
  static engine::HttpClient::Form BuildForm(const AnalyticsObject& analyticsObject);

 private:
  bool warnedRefusedAddress_ = false;
};
