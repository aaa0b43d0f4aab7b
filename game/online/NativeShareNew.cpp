#include "game/online/NativeShareNew.h"

#include "engine/platform/Device.h"
#include "game/core/StandInCalls.h"

void NativeShareNew::EngineShare(const std::string& mediaPath, const std::string& subject, const std::string& message,
                                 const std::string& url, bool isMediaImage, const std::string& authority) {
  StandInCalls::Record("NativeShareNew.EngineShare");
  Calls().push_back({mediaPath, subject, message, url, isMediaImage, authority});
  engine::Device::Current().Share({mediaPath, subject, message + "\n" + url, "image/*", authority});
}

std::vector<NativeShareNew::Call>& NativeShareNew::Calls() {
  static std::vector<Call> calls;
  return calls;
}
