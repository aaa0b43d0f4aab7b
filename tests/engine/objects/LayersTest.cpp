/*
 * Checks the table of layer names and the masks built from it, with unknown names and numbers
 * above 31 among the input.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/objects/Layers.h"

using namespace engine;

namespace {

TEST(LayersTest, NamesAndMasks) {
  Log::SetEcho(false);
  // The names are shared by the whole process, so they are reset here and again at the end.
  LayerMask::ResetNames();
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(LayerMask::NameToLayer("World"), -1);
  EXPECT_TRUE(LayerMask::SetLayerName(8, "World"));
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Nowhere"));
  EXPECT_EQ(LayerMask::NameToLayer("World"), 8);
  int mask = LayerMask::GetMask({"Default", "World", "Unknown"});  // the unknown name adds nothing
  EXPECT_EQ(mask, (1 << 0) | (1 << 8));
  LayerMask m(mask);
  EXPECT_TRUE(m.Contains(8));
  EXPECT_FALSE(m.Contains(5));
  EXPECT_FALSE(m.Contains(40));
  EXPECT_TRUE(LayerMask::Everything().Contains(31));
  // Bit 31 is the sign bit of a 32-bit int, so the expected value is shifted unsigned.
  EXPECT_EQ(int(LayerMask::Of(31)), int(1u << 31));
  LayerMask::ResetNames();
  EXPECT_EQ(LayerMask::NameToLayer("World"), -1);
  Log::SetEcho(true);
}

}  // namespace
