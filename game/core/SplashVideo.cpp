#include "game/core/SplashVideo.h"

#include "engine/platform/Device.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/QualitySettings.h"

void SplashVideo::Awake() {
  const bool lowEnd = engine::Device::Current().SystemMemorySize() <= kLowEndMemoryMB;
  engine::QualitySettings::SetQualityLevel(lowEnd ? 2 : 0);
  // A raw entry, not scrambled like the save store's.
  engine::PreferencesStore::Current().SetInt(u"LowEndDevice", lowEnd ? 1 : 0);
}
