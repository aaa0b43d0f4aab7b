#pragma once
// The share bridge: hands a file and its texts to the platform's share sheet through the
// device. Stand-in until sharing arrives: each call is recorded (StandInCalls and the list
// below, with its arguments as given) and goes to engine::Device::Share, with no check of
// the file or the authority and no result callback.

#include <string>
#include <vector>

class NativeShareNew {
 public:
  struct Call {
    std::string mediaPath, subject, message, url;
    bool isMediaImage = false;
    std::string authority;
    bool operator==(const Call&) const = default;
  };

  // The device receives the path, the subject, the message followed by a line feed and the
  // url, the MIME type "image/*" and the authority; isMediaImage is not passed on.
  static void EngineShare(const std::string& mediaPath, const std::string& subject, const std::string& message,
                          const std::string& url, bool isMediaImage, const std::string& authority);

  // Every call, oldest first (main thread only; cleared by tests).
  static std::vector<Call>& Calls();
};
