#pragma once
// The languages the game speaks. The member names are the language table's column headings
// and the stored form of the player's choice, so they never change; new languages go last.

#include <array>
#include <optional>
#include <string_view>

enum class GameLanguage { EN, DE, RU, PT, PL, ES, FR, ZH, JP, AR };

inline constexpr int kGameLanguageCount = 10;

inline constexpr std::array<std::string_view, kGameLanguageCount> kGameLanguageNames = {
    "EN", "DE", "RU", "PT", "PL", "ES", "FR", "ZH", "JP", "AR"};

// The member name ("EN", ...); empty for a value outside the enumeration.
inline constexpr std::string_view GameLanguageName(GameLanguage language) {
  const int index = static_cast<int>(language);
  return index >= 0 && index < kGameLanguageCount ? kGameLanguageNames[std::size_t(index)] : std::string_view();
}

// The member of exactly that name (letter case counts: "de" names none).
inline constexpr std::optional<GameLanguage> GameLanguageFromName(std::string_view name) {
  for (int i = 0; i < kGameLanguageCount; ++i)
    if (kGameLanguageNames[std::size_t(i)] == name) return static_cast<GameLanguage>(i);
  return std::nullopt;
}

// The member at that index, as the language view numbers them (0 to 9).
inline constexpr std::optional<GameLanguage> GameLanguageFromIndex(int index) {
  if (index < 0 || index >= kGameLanguageCount) return std::nullopt;
  return static_cast<GameLanguage>(index);
}
