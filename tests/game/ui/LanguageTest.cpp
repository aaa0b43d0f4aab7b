#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "game/ui/Language.h"
#include "support/EngineFixture.h"

namespace {

class LanguageTest : public EngineFixture {
 protected:
  void TearDown() override {
    Language::SetTextSource(nullptr);
    EngineFixture::TearDown();
  }
};

TEST_F(LanguageTest, InstanceIsMadeOnceAndOutlivesSceneLoads) {
  engine::SceneManager::RegisterScene("A", [] {});
  engine::SceneManager::RegisterScene("B", [] {});
  engine::SceneManager::LoadScene("A");
  Frames().RunFrame(0.02);

  Language* language = Language::Instance();
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->gameObject()->Name(), "LanguageFile");
  EXPECT_EQ(Language::Instance(), language);

  engine::SceneManager::LoadScene("B");
  Frames().RunFrame(0.02);
  EXPECT_FALSE(language->IsDestroyed());
  EXPECT_EQ(Language::Instance(), language);
  EXPECT_EQ(Frames().FindObjectsOfType<Language>(true).size(), 1u);
}

TEST_F(LanguageTest, InstanceInTheSceneIsTheOneUsed) {
  engine::GameObject* placed = engine::GameObject::Create("Localisation");
  Language* language = placed->AddComponent<Language>();
  EXPECT_EQ(Language::Instance(), language);
  EXPECT_EQ(engine::GameObject::Find("LanguageFile"), nullptr);
}

TEST_F(LanguageTest, TextOfTheSourceOrTheKeyItself) {
  Language* language = Language::Instance();
  EXPECT_EQ(language->GetText("Collect"), "Collect");

  const std::map<std::string, std::string, std::less<>> texts = {
      {"Collect", "Einsammeln"}, {"CurrencyShortNotations3", "Bio."}, {"Empty", ""}};
  Language::SetTextSource([&](std::string_view key) -> std::optional<std::string> {
    auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  });
  EXPECT_EQ(language->GetText("Collect"), "Einsammeln");
  EXPECT_EQ(language->GetText("Missing"), "Missing");
  EXPECT_EQ(language->GetText("Empty"), "");  // a text that is there, if empty, is shown
  EXPECT_EQ(language->StringForKey("CurrencyShortNotations", 3), "Bio.");
  EXPECT_EQ(language->StringForKey("CurrencyShortNotations", "3"), "Bio.");
  EXPECT_EQ(language->StringForKey("CurrencyLongNotations", 3), "CurrencyLongNotations3");
}

}  // namespace
