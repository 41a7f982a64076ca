// SPDX-License-Identifier: MIT
//
// The link interface, read from the symbol tables of the objects as built:
// which unit defines which member, and which it leaves to the linker.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "tools.h"

namespace {

namespace lt = listmenu::test;

const std::vector<std::string> listMembers = {
    "MyList<int>::MyList()",
    "MyList<int>::~MyList()",
    "MyList<int>::IsEmpty() const",
    "MyList<int>::FrontOfList() const",
    "MyList<int>::Traverse() const",
    "MyList<int>::RecTraverse() const",
    "MyList<int>::Insert(int)",
    "MyList<int>::Delete(int)",
    "MyList<int>::RecTraverse2(MyNode<int>*) const",
};

// The list members the commands call ("f" asks IsEmpty before FrontOfList);
// the rest are nobody's business but the list's own.
const std::vector<std::string> calledByCommands = {
    "MyList<int>::Insert(int)",      "MyList<int>::Delete(int)",
    "MyList<int>::IsEmpty() const",  "MyList<int>::FrontOfList() const",
    "MyList<int>::Traverse() const", "MyList<int>::RecTraverse() const",
};

const std::vector<std::string> appMembers = {
    "myApp::displayMenu()", "myApp::getInput()",  "myApp::insertItem()", "myApp::deleteItem()",
    "myApp::frontItem()",   "myApp::backwards()", "myApp::traverse()",
};

// Demangled name -> nm's type letter ('U' for undefined). A name listed more
// than once (the constructor's and destructor's variants) keeps a defined
// letter over 'U'.
class SymbolTable {
 public:
  explicit SymbolTable(const std::string& object) {
    const lt::Outcome got = lt::run({LISTMENU_NM, "-C", object}, "");
    EXPECT_EQ(0, got.exitStatus) << object << ": " << got.err;
    static const std::regex row(R"(^[0-9a-fA-F ]*([A-Za-z]) (.+)$)");
    std::istringstream lines(got.out);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_match(line, match, row)) {
        auto [slot, fresh] = types_.emplace(match[2], match[1].str().front());
        if (!fresh && slot->second == 'U') {
          slot->second = match[1].str().front();
        }
      }
    }
    EXPECT_FALSE(types_.empty()) << object << " has no symbols";
  }

  [[nodiscard]] bool defines(const std::string& name) const {
    const auto found = types_.find(name);
    return found != types_.end() && found->second != 'U' && found->second != 'w' &&
           found->second != 'v';
  }
  [[nodiscard]] bool needs(const std::string& name) const {
    const auto found = types_.find(name);
    return found != types_.end() && found->second == 'U';
  }
  [[nodiscard]] bool mentions(const std::string& name) const { return types_.count(name) != 0; }

  /// Names starting with `prefix` that this object defines.
  [[nodiscard]] std::vector<std::string> definedUnder(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& [name, type] : types_) {
      if (name.rfind(prefix, 0) == 0 && defines(name)) {
        names.push_back(name);
      }
    }
    return names;
  }

 private:
  std::map<std::string, char> types_;
};

TEST(objects, listobjectDefinesEveryMemberOfMyListInt) {
  LISTMENU_SKIP_UNLESS_FOUND(LISTMENU_NM);
  const SymbolTable list(LISTMENU_LISTOBJECT);
  for (const auto& member : listMembers) {
    EXPECT_TRUE(list.defines(member)) << member;
  }
}

TEST(objects, appobjectDefinesTheCommandsAndLeavesTheListToTheLinker) {
  LISTMENU_SKIP_UNLESS_FOUND(LISTMENU_NM);
  const SymbolTable app(LISTMENU_APPOBJECT);
  for (const auto& member : appMembers) {
    EXPECT_TRUE(app.defines(member)) << member;
  }
  for (const auto& member : calledByCommands) {
    EXPECT_TRUE(app.needs(member)) << member;
  }
  EXPECT_TRUE(app.definedUnder("MyList<").empty())
      << "list member compiled into appobject: "
      << ::testing::PrintToString(app.definedUnder("MyList<"));
  EXPECT_FALSE(app.mentions("MyList<int>::RecTraverse2(MyNode<int>*) const"));
}

TEST(objects, mainObjectCallsTheCommandsAndTheListLifetimeOnly) {
  LISTMENU_SKIP_UNLESS_FOUND(LISTMENU_NM);
  const SymbolTable loop(LISTMENU_MAINOBJECT);
  for (const auto& member : appMembers) {
    EXPECT_TRUE(loop.needs(member)) << member;
  }
  EXPECT_TRUE(loop.needs("MyList<int>::MyList()"));
  EXPECT_TRUE(loop.needs("MyList<int>::~MyList()"));
  EXPECT_TRUE(loop.definedUnder("MyList<").empty())
      << "list member compiled into main's object: "
      << ::testing::PrintToString(loop.definedUnder("MyList<"));
  EXPECT_FALSE(loop.mentions("MyList<int>::IsEmpty() const"));
  EXPECT_FALSE(loop.mentions("MyList<int>::RecTraverse2(MyNode<int>*) const"));
}

}  // namespace
