#include <gtest/gtest.h>

#include "game/online/Rillwatch.h"

namespace {

TEST(Rillwatch, RecordsEachReportWithItsKindInOrder) {
  Rillwatch::ClearSentReports();
  Rillwatch::doSendAnalytic(engine::LogType::Error, "Meta file could not be deciphered");
  Rillwatch::doSendAnalytic(engine::LogType::Exception, "boom");
  Rillwatch::doSendAnalytic(engine::LogType::Warning, "odd");
  const auto reports = Rillwatch::SentReports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].type, engine::LogType::Error);
  EXPECT_EQ(reports[0].kind, "Client Error");
  EXPECT_EQ(reports[0].text, "Meta file could not be deciphered");
  EXPECT_EQ(reports[1].kind, "Client Exception");
  EXPECT_EQ(reports[2].kind, "Client Exception");
  Rillwatch::ClearSentReports();
  EXPECT_TRUE(Rillwatch::SentReports().empty());
}

}  // namespace
