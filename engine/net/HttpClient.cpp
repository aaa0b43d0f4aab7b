#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/core/UrlEscape.h"
#include "engine/net/CurlHttpClient.h"

namespace engine {

namespace {

std::shared_ptr<HttpClient>& CurrentSlot() {
  static std::shared_ptr<HttpClient> client;
  return client;
}

}  // namespace

std::shared_ptr<HttpRequest> HttpClient::PostForm(std::string_view url, const Form& form,
                                                  HttpRequest::Completion completion, double timeoutSeconds) {
  auto request = std::make_shared<HttpRequest>(std::move(completion));
  if (!IsAllowedUrl(url)) {
    Log::Warning("HTTP request refused: only http and https addresses are used");
    // Finished from the queue like any other outcome, so a caller never sees its
    // completion run inside its own call.
    MainThread::Post([request] { request->Finish({0, std::string(kRefusedError), {}}); });
    return request;
  }
  StartPost(request, std::string(url), EncodeForm(form), timeoutSeconds);
  return request;
}

bool HttpClient::IsAllowedUrl(std::string_view url) {
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
    return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string HttpClient::EncodeForm(const Form& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    body += UrlFormEscape(name);
    body += '=';
    body += UrlFormEscape(value);
  }
  return body;
}

HttpClient& HttpClient::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_shared<CurlHttpClient>();
  return *slot;
}

void HttpClient::SetCurrent(std::shared_ptr<HttpClient> client) { CurrentSlot() = std::move(client); }

}  // namespace engine
