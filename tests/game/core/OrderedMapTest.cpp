/*
 * Checks a map that remembers insertion order and can be read by key or by position. The cases
 * cover the two ways of writing, Add and Set, lookups that miss, and reuse after Clear, then text
 * keys and shared values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/OrderedMap.h"

namespace {

TEST(OrderedMap, KeepsTheOrderKeysWereFirstAdded) {
  OrderedMap<int, std::string> map;
  // The keys are in neither rising nor falling order, so sorting would show. Each value is ten
  // times its key, which puts "100" at position 2.
  for (int key : {3, 1, 10, 4}) map.Add(key, std::to_string(key * 10));
  EXPECT_EQ(map.Keys(), (std::vector<int>{3, 1, 10, 4}));
  EXPECT_EQ(map.Front().first, 3);
  EXPECT_EQ(map.Back().first, 4);
  EXPECT_EQ(map.EntryAt(2).second, "100");
  EXPECT_EQ(map.IndexOf(10), 2u);
  EXPECT_EQ(map.IndexOf(7), map.npos);
}

TEST(OrderedMap, KeyedAddRefusesARepeatAndLeavesTheFirst) {
  OrderedMap<int, std::string> map;
  map.Add(1, "first");
  EXPECT_THROW(map.Add(1, "second"), DuplicateKeyError);
  EXPECT_EQ(map.Size(), 1u);
  EXPECT_EQ(map.At(1), "first");
}

TEST(OrderedMap, SetReplacesInPlaceSoTheLastRowWinsWithoutMoving) {
  OrderedMap<int, std::string> map;
  map.Set(1, "a");
  map.Set(2, "b");
  // Key 1 keeps position 0 and only its value changes from "a" to "c".
  map.Set(1, "c");
  EXPECT_EQ(map.Keys(), (std::vector<int>{1, 2}));
  EXPECT_EQ(map.At(1), "c");
}

TEST(OrderedMap, MissingKeysAndEmptyMaps) {
  OrderedMap<int, int> map;
  EXPECT_THROW(map.At(5), KeyNotFoundError);
  EXPECT_EQ(map.Find(5), nullptr);
  EXPECT_THROW(map.Back(), KeyNotFoundError);
  map.Add(5, 50);
  map.Clear();
  EXPECT_TRUE(map.Empty());
  EXPECT_FALSE(map.Contains(5));
  map.Add(5, 51);  // a cleared key may come again
  EXPECT_EQ(map.At(5), 51);
}

TEST(OrderedMap, TextKeysAreFoundByView) {
  OrderedMap<std::string, int> map;
  map.Add("[SNOW]", 31);
  const std::string line = "[SNOW],,,,";
  // The first six characters are exactly "[SNOW]". The view points into line, which must stay
  // alive during the lookup.
  EXPECT_EQ(map.IndexOf(std::string_view(line).substr(0, 6)), 0u);
  EXPECT_EQ(map.Find(std::string_view("[snow]")), nullptr);  // exact case
}

TEST(OrderedMap, SharedValuesStayTheSameObject) {
  OrderedMap<int, std::shared_ptr<int>> map;
  auto value = std::make_shared<int>(1);
  map.Add(1, value);
  *map.At(1) = 2;
  EXPECT_EQ(*value, 2);
}

}  // namespace
