// Every test process keeps the player's data in a scratch folder of its own, so no test
// reads or writes the developer's real save, downloads or device identifier.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Paths.h"

namespace {

class TestDataFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("marrowby-test-data-" + std::to_string(::getpid()));
    engine::Paths::SetDataFolder(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kTestDataFolder =
    ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
