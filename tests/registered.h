// SPDX-License-Identifier: MIT

#ifndef LISTMENU_TESTS_REGISTERED_H
#define LISTMENU_TESTS_REGISTERED_H

#include <gtest/gtest.h>

#include <exception>
#include <iostream>
#include <string>
#include <utility>

namespace listmenu::test {

/// Registers `body` as the test `suite`.`name`, whose failures point at
/// `file`:`line`, where its case is written.
template <class Body>
void registerCase(const std::string& suite, const std::string& name, const std::string& file,
                  int line, Body body) {
  class Case : public ::testing::Test {
   public:
    explicit Case(Body caseBody) : body_(std::move(caseBody)) {}
    void TestBody() override { body_(); }

   private:
    Body body_;
  };
  ::testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, file.c_str(), line,
                          [=]() -> ::testing::Test* { return new Case(body); });
}

/// The main of a test binary whose cases are read from a file when it
/// starts: `registerAll` registers them; a case that cannot be read fails
/// the binary, naming it, before any test runs.
template <class RegisterAll>
int runRegistered(int argc, char** argv, RegisterAll registerAll) {
  try {
    registerAll();
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_REGISTERED_H
