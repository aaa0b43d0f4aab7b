/*
 * Checks that JSON keeps its member order, that bad text gives an empty result instead of an
 * exception, and that broken UTF-8 can still be written.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"

namespace {

TEST(Json, MembersKeepTheirOrderThroughReadAndWrite) {
  const char* text = R"({"zeta":1,"alpha":{"b":[true,null],"a":"x"},"mid":2.5})";
  const auto value = engine::TryParseJson(text);
  ASSERT_TRUE(value);
  EXPECT_EQ(engine::ToJsonText(*value), text);
  EXPECT_EQ(value->begin().key(), "zeta");

  engine::Json built;
  built["second"] = 2;
  built["first"] = 1;
  EXPECT_EQ(engine::ToJsonText(built), R"({"second":2,"first":1})");
}

TEST(Json, TextThatIsNotJsonGivesNothing) {
  for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing"})
    EXPECT_FALSE(engine::TryParseJson(text)) << text;
  // A JSON null is a successful parse, distinct from no result.
  EXPECT_TRUE(engine::TryParseJson(" null "));
}

TEST(Json, BrokenUtf8IsReplacedWhenWritten) {
  // The byte 0xFF never occurs in UTF-8; it is written as U+FFFD.
  engine::Json value = std::string("a\xFF");
  EXPECT_EQ(engine::ToJsonText(value), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
