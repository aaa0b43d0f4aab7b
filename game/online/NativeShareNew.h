#pragma once
// The share bridge: hands a file and its texts to the share sheet (engine::ShareSheet).
// Each share carries its own callback, which receives that share's answer and no other: a
// pet or card share never answers a farm picture's share.

#include <functional>
#include <string>

class NativeShareNew {
 public:
  using Callback = std::function<void(bool shared)>;

  // The sheet receives the path, the subject, the message followed by a line feed and the
  // url, the MIME type "image/*" and the authority; isMediaImage is not passed on. The
  // callback (may be empty) runs once, on a later frame, with the sheet's answer.
  // A refused share answers false at once, inside the call, with an error log, and reaches
  // no sheet: a non-empty path that names no file ("File not found at " and the path), or
  // an empty authority ("Parameter 'authority' is null or empty!").
  static void EngineShare(const std::string& mediaPath, const std::string& subject, const std::string& message,
                          const std::string& url, bool isMediaImage, const std::string& authority,
                          Callback callback = {});
};
