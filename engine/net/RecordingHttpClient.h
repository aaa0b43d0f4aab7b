#pragma once
// An HTTP client for tests: every allowed request is kept, in order, and stays pending until
// the test answers it. Refused addresses never reach it (the base refuses them).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

class RecordingHttpClient : public HttpClient {
 public:
  struct Post {
    std::string url;
    std::string body;  // as it would go out, form-encoded
    double timeoutSeconds = 0.0;
    std::shared_ptr<HttpRequest> request;
    bool cancelled = false;
  };

  // Finishes post `index` as if the server had answered; nothing for a cancelled one.
  void Respond(std::size_t index, HttpResponse response = {200, {}, {}});
  void CancelAll() override;

  // The fields of a form-encoded body, unescaped, in order.
  static Form DecodeForm(std::string_view body);

  std::vector<Post> posts;
  int cancelCalls = 0;

 protected:
  void StartPost(std::shared_ptr<HttpRequest> request, std::string url, std::string body,
                 double timeoutSeconds) override;
};

}  // namespace engine
