// SPDX-License-Identifier: MIT
//
// The one way a GoogleTest case says that it cannot run here: it skips
// itself, and CTest, which takes a test whose output holds "[  SKIPPED ]"
// for skipped, reports it as not run.
#ifndef LISTMENU_TESTS_SKIP_H
#define LISTMENU_TESTS_SKIP_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace listmenu::test {

/// Whether every one of `paths` is set: the configure leaves a tool's path
/// empty when it was not found, or when this build does not look for it.
inline bool allFound(std::initializer_list<std::string_view> paths) {
  for (const std::string_view path : paths) {
    if (path.empty()) {
      return false;
    }
  }
  return true;
}

/// Makes GoogleTest's printer leave "[  SKIPPED ]" to the lines of a case
/// that skipped itself: a failure whose message quotes a nested run's
/// output, skips and all, shows them as "[ SKIPPED ]", so that CTest
/// reports the failing test as failed. For every test binary's main.
inline void printSkipsAlone() {
  class Printer : public ::testing::TestEventListener {
   public:
    explicit Printer(::testing::TestEventListener* inner) : inner_(inner) {}
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
      std::string message = result.message();
      for (auto at = message.find("[  SKIPPED ]"); at != std::string::npos;
           at = message.find("[  SKIPPED ]", at)) {
        message.erase(at + 1, 1);
      }
      inner_->OnTestPartResult(::testing::TestPartResult(result.type(), result.file_name(),
                                                         result.line_number(), message.c_str()));
    }
    void OnTestProgramStart(const ::testing::UnitTest& run) override {
      inner_->OnTestProgramStart(run);
    }
    void OnTestIterationStart(const ::testing::UnitTest& run, int iteration) override {
      inner_->OnTestIterationStart(run, iteration);
    }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest& run) override {
      inner_->OnEnvironmentsSetUpStart(run);
    }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& run) override {
      inner_->OnEnvironmentsSetUpEnd(run);
    }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override {
      inner_->OnTestSuiteStart(suite);
    }
    void OnTestCaseStart(const ::testing::TestCase& suite) override {
      inner_->OnTestCaseStart(suite);
    }
    void OnTestStart(const ::testing::TestInfo& test) override { inner_->OnTestStart(test); }
    void OnTestDisabled(const ::testing::TestInfo& test) override { inner_->OnTestDisabled(test); }
    void OnTestEnd(const ::testing::TestInfo& test) override { inner_->OnTestEnd(test); }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
      inner_->OnTestSuiteEnd(suite);
    }
    void OnTestCaseEnd(const ::testing::TestCase& suite) override { inner_->OnTestCaseEnd(suite); }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest& run) override {
      inner_->OnEnvironmentsTearDownStart(run);
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& run) override {
      inner_->OnEnvironmentsTearDownEnd(run);
    }
    void OnTestIterationEnd(const ::testing::UnitTest& run, int iteration) override {
      inner_->OnTestIterationEnd(run, iteration);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& run) override {
      inner_->OnTestProgramEnd(run);
    }

   private:
    std::unique_ptr<::testing::TestEventListener> inner_;
  };
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  listeners.Append(new Printer(listeners.Release(listeners.default_result_printer())));
}

}  // namespace listmenu::test

/// Skips the running test, as a check that cannot run here, unless every
/// tool it names (the LISTMENU_* paths of the tools) was found; the
/// configure's summary says what is missing. For a test body or a
/// fixture's SetUp.
#define LISTMENU_NEEDS(...)                                    \
  if (!::listmenu::test::allFound({__VA_ARGS__})) /* NOLINT */ \
  GTEST_SKIP() << "needs " #__VA_ARGS__ ", which this build did not find or does not look for"

#endif  // LISTMENU_TESTS_SKIP_H
