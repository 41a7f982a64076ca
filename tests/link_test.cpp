// SPDX-License-Identifier: MIT
//
// The link interface, read from the symbol tables of the objects as built:
// which unit defines which member, and which it leaves to the linker.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "skip.h"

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
    std::string table;
    EXPECT_TRUE(lt::succeeds({LISTMENU_NM, "-C", object}, &table));
    static const std::regex row(R"(^[0-9a-fA-F ]*([A-Za-z]) (.+)$)");
    std::istringstream lines(table);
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

std::vector<std::string> operator+(std::vector<std::string> names,
                                   const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

// What one object must define, what it must leave to the linker, and what
// it must not so much as name. listobject alone defines members of MyList.
struct Interface {
  std::string label;  // for the test's name
  std::string object;
  std::vector<std::string> defines;
  std::vector<std::string> needs;
  std::vector<std::string> neverNames;
};

const std::vector<Interface> interfaces = {
    {"listobject", LISTMENU_LISTOBJECT, listMembers, {}, {}},
    // The commands call the list, and never its recursive helper.
    {"appobject",
     LISTMENU_APPOBJECT,
     appMembers,
     calledByCommands,
     {"MyList<int>::RecTraverse2(MyNode<int>*) const"}},
    // The loop calls the commands and the list's lifetime alone.
    {"main",
     LISTMENU_MAINOBJECT,
     {},
     appMembers + std::vector<std::string>{"MyList<int>::MyList()", "MyList<int>::~MyList()"},
     {"MyList<int>::IsEmpty() const", "MyList<int>::RecTraverse2(MyNode<int>*) const"}},
};

void PrintTo(const Interface& row, std::ostream* out) { *out << row.object; }

class LinkedObjects : public ::testing::TestWithParam<Interface> {};

TEST_P(LinkedObjects, defineTheirOwnMembersAndLeaveTheRestToTheLinker) {
  LISTMENU_NEEDS(LISTMENU_NM);
  const Interface& expected = GetParam();
  const SymbolTable symbols(expected.object);
  for (const auto& member : expected.defines) {
    EXPECT_TRUE(symbols.defines(member)) << member;
  }
  for (const auto& member : expected.needs) {
    EXPECT_TRUE(symbols.needs(member)) << member;
  }
  for (const auto& member : expected.neverNames) {
    EXPECT_FALSE(symbols.mentions(member)) << member;
  }
  if (expected.label != "listobject") {
    EXPECT_TRUE(symbols.definedUnder("MyList<").empty())
        << "list member compiled into " << expected.label << ": "
        << ::testing::PrintToString(symbols.definedUnder("MyList<"));
  }
}

INSTANTIATE_TEST_SUITE_P(Each, LinkedObjects, ::testing::ValuesIn(interfaces),
                         [](const ::testing::TestParamInfo<Interface>& row) {
                           return row.param.label;
                         });

}  // namespace
