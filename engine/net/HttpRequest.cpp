#include "engine/net/HttpRequest.h"

#include "engine/core/Log.h"

namespace engine {

void HttpRequest::Finish(HttpResponse response) {
  if (done_) return;
  done_ = true;
  response_ = std::move(response);
  // Dropped after the call, so what the completion captured does not live on with the
  // request its caller may keep.
  Completion completion = std::move(completion_);
  completion_ = nullptr;
  if (!completion) return;
  try {
    completion(response_);
  } catch (...) {
    Log::CurrentException();
  }
}

void HttpDownload::Finish(HttpResponse response) {
  if (done_) return;
  done_ = true;
  response_ = std::move(response);
}

}  // namespace engine
