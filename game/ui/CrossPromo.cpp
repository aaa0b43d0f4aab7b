/*
 * Lets an address through only if its scheme and the platform's own check both pass; otherwise it
 * logs the address and returns false.
 */
#include "game/ui/CrossPromo.h"

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace {

// The prefix must be given in lower case, since only the text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The cast matters: tolower is undefined for negative char values.
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool CrossPromo::CrossPromotion(std::string_view url) {
  const bool web = (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) &&
                   engine::Device::IsOpenableURL(url);
  if (!web) {
    engine::Log::Error("Cross promotion: not a web address: \"" + engine::Device::LoggedURL(url) + "\"");
    return false;
  }
  return engine::Device::Current().OpenURL(url);
}
