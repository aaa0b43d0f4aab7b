/*
 * Checks a share request, then either answers it false on the spot or moves its callback into the
 * platform's share sheet, which gives the answer.
 */
#include "game/online/NativeShareNew.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/ShareSheet.h"

namespace {

void Refuse(const NativeShareNew::Callback& callback, const std::string& reason) {
  engine::Log::Errorf("share refused: {}", reason);
  if (!callback) return;
  // An exception from the callback is logged and stops here, so a refusal cannot break off the
  // routine that asked for the share.
  try {
    callback(false);
  } catch (...) {
    engine::Log::CurrentException();
  }
}

}  // namespace

void NativeShareNew::EngineShare(const std::string& mediaPath, const std::string& subject, const std::string& message,
                                 const std::string& url, bool, const std::string& authority, Callback callback) {
  // An empty path skips the file check, so texts can be shared without a file.
  if (!mediaPath.empty() && !engine::Files::Current().FileExists(mediaPath)) {
    Refuse(callback, "File not found at " + mediaPath);
    return;
  }
  if (authority.empty()) {
    Refuse(callback, "Parameter 'authority' is null or empty!");
    return;
  }
  engine::ShareSheet::Current().Share(mediaPath, subject, message + "\n" + url, "image/*", authority,
                                      std::move(callback));
}
