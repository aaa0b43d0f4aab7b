/*
 * Vets and encodes outgoing HTTP work before a concrete client carries it. Each entry point makes
 * the caller's handle first, tests the address, then passes owned copies to a virtual start
 * method. A refusal takes the same road as a real outcome: it is posted to the main thread and
 * finishes the handle there, so callers need one path for both. The current client sits in one
 * shared slot that is filled on first use.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/core/UrlEscape.h"
#include "engine/net/CurlHttpClient.h"

namespace engine {

namespace {

// Returned by reference so that SetCurrent can replace the pointer itself. As a function-local
// static it exists from the first call, whatever the order in which other statics are built.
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
    MainThread::Post([request] { request->Finish({0, std::string(kRefusedError), {}, HttpFailure::Refused}); });
    return request;
  }
  // The view is good only for this call while the transfer outlives it, so the address is copied
  // here.
  StartPost(request, std::string(url), EncodeForm(form), timeoutSeconds);
  return request;
}

std::shared_ptr<HttpRequest> HttpClient::PostJson(std::string_view url, std::string body,
                                                  std::vector<std::string> headers,
                                                  HttpRequest::Completion completion, double timeoutSeconds) {
  auto request = std::make_shared<HttpRequest>(std::move(completion));
  // A line break inside a header would end it early and turn the rest into a further header line.
  // The test covers every control character, tab included.
  bool headersOk = true;
  for (const std::string& header : headers) {
    for (unsigned char c : header) {
      if (c < 0x20 || c == 0x7f) headersOk = false;
    }
  }
  if (!IsAllowedUrl(url) || !headersOk) {
    // Neither the address nor a header is named: a header may hold a ticket.
    Log::Warning(headersOk ? "HTTP request refused: only http and https addresses are used"
                           : "HTTP request refused: a header holds a control character");
    std::string error = headersOk ? std::string(kRefusedError) : "header refused";
    MainThread::Post([request, error] { request->Finish({0, error, {}, HttpFailure::Refused}); });
    return request;
  }
  StartJsonPost(request, std::string(url), std::move(body), std::move(headers), timeoutSeconds);
  return request;
}

std::shared_ptr<HttpDownload> HttpClient::Download(std::string_view url, DownloadLimits limits) {
  auto download = std::make_shared<HttpDownload>();
  if (!IsAllowedUrl(url)) {
    Log::Warning("HTTP download refused: only http and https addresses are used");
    MainThread::Post([download] { download->Finish({0, std::string(kRefusedError), {}, HttpFailure::Refused}); });
    return download;
  }
  StartDownload(download, std::string(url), limits);
  return download;
}

// The posted lambda shares ownership of the request, so it can still be finished if the caller has
// dropped its handle.
void HttpClient::StartJsonPost(std::shared_ptr<HttpRequest> request, std::string, std::string,
                               std::vector<std::string>, double) {
  MainThread::Post([request] { request->Finish({0, "this client sends no JSON", {}, HttpFailure::Refused}); });
}

void HttpClient::StartDownload(std::shared_ptr<HttpDownload> download, std::string, DownloadLimits) {
  MainThread::Post([download] { download->Finish({0, "this client downloads nothing", {}, HttpFailure::Refused}); });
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
    // Even a field with empty name and value adds "=", so an empty body means the first field.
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

// Null only empties the slot; the next Current builds a new CurlHttpClient. A reference from
// Current should not be kept across this call, which gives up the slot's share of the old client.
void HttpClient::SetCurrent(std::shared_ptr<HttpClient> client) { CurrentSlot() = std::move(client); }

}  // namespace engine
