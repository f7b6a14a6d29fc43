#pragma once

// A test suite that shares one ygz-service process, started in a temporary
// folder for the suite and reset to its seeded state before every test.
#include <gtest/gtest.h>

#include "service_process.h"
#include "support/temp_dir.h"

namespace ygz::test {

class ServiceSuite : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    service_ = new ServiceProcess(*folder_ / "data", *folder_ / "service.log");
    ASSERT_TRUE(service_->Start()) << service_->Log();
  }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
    delete folder_;
    folder_ = nullptr;
  }
  // A test's own SetUp calls this first, under ASSERT_NO_FATAL_FAILURE.
  void SetUp() override {
    int status = 0;
    service_->Control("POST", "reset", "", &status);
    ASSERT_EQ(status, 200) << service_->Log();
  }

  static inline TempDir* folder_ = nullptr;
  static inline ServiceProcess* service_ = nullptr;
};

}  // namespace ygz::test
