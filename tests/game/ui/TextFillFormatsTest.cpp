// The number formats a language text may give its placeholders.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Culture.h"
#include "game/ui/TextFill.h"

namespace {

TEST(TextFillFormats, NumbersTakeTheTablesFormatsAndAnythingElseStaysAsWritten) {
  struct Case {
    std::string filled;
    const char* expected;
  };
  const Case cases[] = {
      {TextFill::Format("{0:D1}h:{1:D1}m:{2:D1}s", 1, 2, 3), "1h:2m:3s"},
      {TextFill::Format("{0:D2}", 5), "05"},
      {TextFill::Format("{0:D2}", -3), "-03"},
      {TextFill::Format("{0:D2}", 123), "123"},
      {TextFill::Format("{0:00}:{1:00}", 7, 7.5), "07:08"},  // rounded half away from zero
      {TextFill::Format("{0:N0}s", 1234.5), "1,235s"},
      {TextFill::Format("{0:N0}", 42), "42"},
      // Not ours to fill: a fraction in an integer format, another format, a text argument,
      // a format on a missing argument.
      {TextFill::Format("{0:D1}", 1.5), "{0:D1}"},
      {TextFill::Format("{0:X2}", 5), "{0:X2}"},
      {TextFill::Format("{0:D2}", "a"), "{0:D2}"},
      {TextFill::Format("{1:N0}", 5), "{1:N0}"},
      {TextFill::Format("{0:N0}", std::numeric_limits<double>::infinity()), "{0:N0}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.filled, c.expected);
}

TEST(TextFillFormats, GroupsFollowThePlayersCulture) {
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  EXPECT_EQ(TextFill::Format("{0:N0}", 1234567.0), "1.234.567");
  engine::Culture::SetCurrent(nullptr);
}

}  // namespace
