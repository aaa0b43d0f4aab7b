#include "engine/net/RecordingHttpClient.h"

#include "engine/core/UrlEscape.h"

namespace engine {

void RecordingHttpClient::StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                                    double timeoutSeconds) {
  posts.push_back({std::move(url), std::move(body), timeoutSeconds, std::move(request), false});
}

void RecordingHttpClient::Respond(std::size_t index, HttpResponse response) {
  Post& post = posts.at(index);
  if (post.cancelled) return;
  post.request->Finish(std::move(response));
}

void RecordingHttpClient::CancelAll() {
  ++cancelCalls;
  for (Post& post : posts) {
    if (!post.request->IsDone()) post.cancelled = true;
  }
}

HttpClient::Form RecordingHttpClient::DecodeForm(std::string_view body) {
  Form form;
  while (!body.empty()) {
    const std::size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) {
      form.emplace_back(UrlFormUnescape(pair), std::string());
    } else {
      form.emplace_back(UrlFormUnescape(pair.substr(0, eq)), UrlFormUnescape(pair.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    body.remove_prefix(amp + 1);
  }
  return form;
}

}  // namespace engine
