/*
 * Checks how a device names the player's language and the graphics hardware. A table drives the
 * static mapping from a locale string to a language name, and the next test reaches that answer
 * through the environment variables a desktop device reads. The last test covers the graphics
 * name, which a caller may set, and the fake device, whose answers come from plain fields.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Device.h"
#include "engine/platform/PlatformTestFolders.h"

namespace {

TEST(DeviceLanguage, NameOfLocale) {
  // Letter case, the separator and anything after a dot or @ make no difference: "DE_at" and
  // "de_DE.UTF-8@euro" both give German. Chinese alone looks past the language code: CN, SG or
  // Hans give Simplified, TW, HK or Hant give Traditional, and a bare "zh" stays undecided.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"},
      {"de_DE.UTF-8@euro", "German"},
      {"de", "German"},
      {"DE_at", "German"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"pt-PT", "Portuguese"},
      {"ru_RU.KOI8-R", "Russian"},
      {"pl_PL", "Polish"},
      {"es_MX", "Spanish"},
      {"fr_CA.UTF-8", "French"},
      {"ja_JP.eucJP", "Japanese"},
      {"ar_EG", "Arabic"},
      {"ko_KR.UTF-8", "Korean"},
      {"nb_NO", "Norwegian"},
      {"zh_CN.GB2312", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh_TW.Big5", "ChineseTraditional"},
      {"zh_HK.UTF-8", "ChineseTraditional"},
      {"zh_Hant_TW", "ChineseTraditional"},
      {"zh_Hans", "ChineseSimplified"},
      {"zh", "Chinese"},
      {"C", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
  };
  for (const auto& [locale, name] : cases) EXPECT_EQ(engine::Device::LanguageNameOfLocale(locale), name) << locale;
}

TEST(DeviceLanguage, DesktopReadsLcAllThenLcMessagesThenLang) {
  platformtest::TempFolder temp;
  engine::DesktopDevice device(temp.Path());
  {
    // Every block fixes all three variables, so the locale of the machine running the test cannot
    // decide the result.
    platformtest::ScopedEnv all("LC_ALL", "fr_FR.UTF-8"), messages("LC_MESSAGES", "de_DE"), lang("LANG", "ru_RU");
    EXPECT_EQ(device.SystemLanguage(), "French");
  }
  {
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides and LANG is not reached.
    platformtest::ScopedEnv all("LC_ALL", ""), messages("LC_MESSAGES", "de_DE"), lang("LANG", "ru_RU");
    EXPECT_EQ(device.SystemLanguage(), "German");
  }
  {
    platformtest::ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), lang("LANG", "ru_RU");
    EXPECT_EQ(device.SystemLanguage(), "Russian");
  }
  {
    platformtest::ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt),
        lang("LANG", std::nullopt);
    EXPECT_EQ(device.SystemLanguage(), "Unknown");
  }
}

TEST(DeviceLanguage, GraphicsDeviceNameIsWhatTheFrontEndSet) {
  platformtest::TempFolder temp;
  engine::DesktopDevice device(temp.Path());
  EXPECT_FALSE(device.GraphicsDeviceName().empty());  // the kernel's driver, or "Unknown"
  device.SetGraphicsDeviceName("Mesa Intel(R) UHD Graphics 620");
  EXPECT_EQ(device.GraphicsDeviceName(), "Mesa Intel(R) UHD Graphics 620");

  engine::FakeDevice fake;
  EXPECT_EQ(fake.SystemLanguage(), "English");
  fake.systemLanguage = "German";
  fake.graphicsDeviceName = "Adreno (TM) 730";
  const engine::Device& asDevice = fake;
  EXPECT_EQ(asDevice.SystemLanguage(), "German");
  EXPECT_EQ(asDevice.GraphicsDeviceName(), "Adreno (TM) 730");
}

}  // namespace
