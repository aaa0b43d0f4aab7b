#include <gtest/gtest.h>

#include <string>

#include "game/core/Constants.h"
#include "game/core/Utility.h"

namespace {

TEST(UtilityScrambler, XorsEveryUnitWithTheLowBitsAndIsItsOwnInverse) {
  const std::u16string texts[] = {u"", u"Cash", u"ünïcödé 😀", std::u16string{char16_t(0xD800), char16_t(0), u'x'}};
  const std::int32_t keys[] = {Constants::kDatabaseEncryptionKey, Constants::kQTVEncryptionKey, 0, -1};
  for (const auto& text : texts) {
    for (std::int32_t key : keys) {
      const std::u16string once = Utility::Encrypt(text, key);
      ASSERT_EQ(once.size(), text.size());
      for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(once[i], char16_t(text[i] ^ (key & 0xFFFF)));
      EXPECT_EQ(Utility::Encrypt(once, key), text);
      EXPECT_EQ(Utility::EncryptQTV(text, key), once);
      // Only the low 16 bits take part.
      EXPECT_EQ(Utility::Encrypt(text, std::int32_t(std::uint32_t(key) ^ 0xABCD0000u)), once);
    }
  }
}

}  // namespace
