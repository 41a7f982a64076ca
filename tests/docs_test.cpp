// SPDX-License-Identifier: MIT
//
// What a reader is shown, run: every example of the manual page, README
// and the install guide that shows a command and what it prints. The
// commands are run by the shell, in order, in a scratch folder laid out as
// a source tree after README's run command: `listmenu` and
// ./build/release/listmenu are the built program, src/ the sources,
// build/release/listobject.o the built object, and g++ this build's
// compiler. What they write to the terminal, both streams, must be what
// the document shows, byte for byte.
//
// An example is a block of lines (.EX to .EE in the page; a fenced or an
// indented block in Markdown) in which a line starting with "$ " is a
// command, a line starting with "> " continues it, and the lines up to the
// next command are what it prints; "(the menu)" stands for the six menu
// lines. Two commands are read as a person at a terminal sees them:
// "cat FILE" of a file that is not there yet shows the file, which is then
// made with what it shows, and the program alone reads what is typed after
// its prompts, which then does not reach its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"
#include "process.h"
#include "registered.h"
#include "skip.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;
namespace lt = listmenu::test;

struct Command {
  int line = 0;  // where it stands in its document
  std::string text;
  std::vector<std::string> shown;  // the lines it prints
};

struct Example {
  std::string document;
  int line = 0;
  std::vector<Command> commands;
};

[[noreturn]] void malformed(const std::string& document, int line, const std::string& why) {
  throw std::runtime_error(document + ":" + std::to_string(line) + ": " + why);
}

// A line of the page's examples as the reader sees it: fonts dropped, and
// each escape the page uses turned into its character; any other escape is
// an error, so that nothing is compared that the reader does not see.
std::string unroff(std::string_view text, const std::string& document, int line) {
  static const std::map<std::string_view, std::string_view> escapes = {
      {"fB", ""}, {"fI", ""}, {"fR", ""},   {"fP", ""},    {"e", "\\"}, {"-", "-"},
      {" ", " "}, {"&", ""},  {"(aq", "'"}, {"(dq", "\""}, {"(ha", "^"}};
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '\\') {
      plain += text[at++];
      continue;
    }
    const auto known = std::find_if(escapes.begin(), escapes.end(), [&](const auto& escape) {
      return text.substr(at + 1, escape.first.size()) == escape.first;
    });
    if (known == escapes.end()) {
      malformed(document, line,
                "an escape the examples do not use: " + std::string(text.substr(at)));
    }
    plain += known->second;
    at += 1 + known->first.size();
  }
  return plain;
}

// Groups a block's lines into its commands; a block without one shows no
// example.
void addBlock(std::vector<Example>& examples, const std::string& document,
              const std::vector<std::pair<int, std::string>>& block) {
  Example example{document, block.empty() ? 0 : block.front().first, {}};
  for (const auto& [line, text] : block) {
    if (text.rfind("$ ", 0) == 0) {
      example.commands.push_back({line, text.substr(2), {}});
    } else if (example.commands.empty()) {
      return;
    } else if (text.rfind("> ", 0) == 0 && example.commands.back().shown.empty()) {
      example.commands.back().text.append("\n").append(text, 2);
    } else {
      example.commands.back().shown.push_back(text);
    }
  }
  if (!example.commands.empty()) {
    examples.push_back(example);
  }
}

std::vector<Example> loadExamples(const std::string& page,
                                  const std::vector<std::string>& markdowns) {
  std::vector<Example> examples;
  std::vector<std::pair<int, std::string>> block;
  std::string text;

  std::ifstream roff(page);
  bool inside = false;
  for (int line = 1; std::getline(roff, text); ++line) {
    if (text == ".EX" || text == ".EE") {
      addBlock(examples, page, block);
      block.clear();
      inside = text == ".EX";
    } else if (inside) {
      block.emplace_back(line, unroff(text, page, line));
    }
  }

  if (!roff.eof()) {
    throw std::runtime_error("cannot read " + page);
  }

  for (const std::string& document : markdowns) {
    std::ifstream markdown(document);
    bool fenced = false;
    for (int line = 1; std::getline(markdown, text); ++line) {
      const bool fence = text.rfind("```", 0) == 0;
      const bool indented = text.rfind("    ", 0) == 0;
      if (fenced && !fence) {
        block.emplace_back(line, text);
      } else if (!fenced && indented) {
        block.emplace_back(line, text.substr(4));
      } else {
        addBlock(examples, document, block);
        block.clear();
      }
      fenced = fenced != fence;
    }
    addBlock(examples, document, block);
    block.clear();
    if (!markdown.eof()) {
      throw std::runtime_error("cannot read " + document);
    }
  }
  return examples;
}

// The bytes of the lines a command shows, "(the menu)" spelt out.
std::string shownText(const std::vector<std::string>& lines) {
  std::string text;
  const std::string menu = lt::menu.substr(0, lt::menu.rfind('\n') + 1);
  for (const std::string& line : lines) {
    text += line == "(the menu)" ? menu : line + "\n";
  }
  return text;
}

// A terminal session: what is typed after each prompt is the input, and
// the output is the rest, each prompt without the line end that the typing
// ended.
void splitTyping(const std::vector<std::string>& lines, std::string& typed, std::string& output) {
  static const std::vector<std::string_view> prompts = {
      "? ", "Enter number to insert: ", "Enter number to delete: "};
  for (const std::string& line : lines) {
    const auto prompt = std::find_if(prompts.begin(), prompts.end(), [&](std::string_view p) {
      return line.size() > p.size() && line.compare(0, p.size(), p) == 0;
    });
    if (prompt == prompts.end()) {
      output += shownText({line});
    } else {
      output += *prompt;
      typed += line.substr(prompt->size()) + "\n";
    }
  }
}

// A script at `place` that starts the built program as the tests start it.
void placeProgram(const fs::path& place) {
  std::string script = "#!/bin/sh\nexec";
  for (const std::string& word : lt::onTarget({LISTMENU_PROGRAM})) {
    script += " '" + word + "'";
  }
  script += " \"$@\"\n";
  fs::create_directories(place.parent_path());
  std::ofstream(place) << script;
  fs::permissions(place, fs::perms::owner_all);
}

void expectExample(const Example& example) {
  if (example.document == LISTMENU_INSTALL_GUIDE && lt::emulated()) {
    GTEST_SKIP() << "a cross build's programs run only under its emulator";
  }
  const lt::ScratchDir scratch;
  const fs::path& folder = scratch.path();
  // The program at both places that the examples start it from.
  for (const char* place : {"bin/listmenu", "build/release/listmenu"}) {
    placeProgram(folder / place);
  }
  fs::create_symlink(LISTMENU_SOURCES, folder / "src");
  fs::create_symlink(LISTMENU_LISTOBJECT, folder / "build/release/listobject.o");
  fs::create_symlink(LISTMENU_EXAMPLE_CXX, folder / "bin/g++");
  for (const Command& command : example.commands) {
    SCOPED_TRACE(example.document + ":" + std::to_string(command.line) + ": $ " + command.text);
    std::string typed;
    std::string expected;
    if (command.text.rfind("cat ", 0) == 0 && !fs::exists(folder / command.text.substr(4))) {
      std::ofstream(folder / command.text.substr(4), std::ios::binary) << shownText(command.shown);
      continue;
    }
    if (command.text == "listmenu" || command.text == "./build/release/listmenu") {
      splitTyping(command.shown, typed, expected);
    } else {
      expected = shownText(command.shown);
    }
    const lt::Outcome got =
        lt::run({"/bin/sh", "-c", "cd \"$0\" && PATH=\"$0/bin:$PATH\" && eval \"$1\"",
                 folder.string(), command.text},
                typed, lt::Streams::merged);
    EXPECT_EQ(expected, got.out) << "what the terminal shows; " << lt::describeEnd(got);
  }
}

// README's way to read the page after a build: man-db's man renders the
// built, compressed page.
TEST(Manual, readsWithManAfterABuild) {
  LISTMENU_NEEDS(LISTMENU_MAN);
  std::string page;
  ASSERT_TRUE(lt::succeeds({LISTMENU_MAN, "-l", LISTMENU_MANPAGE}, &page, {"MANWIDTH=80"}));
  EXPECT_NE(std::string::npos, page.find("listmenu - keep integers in ascending order")) << page;
}

// The text of the section `name` of a page that help2man made.
std::string section(const std::string& page, const std::string& name) {
  const std::size_t start = page.find("\n.SH " + name + "\n");
  if (start == std::string::npos) {
    return "";
  }
  return page.substr(start + 1, page.find("\n.SH ", start + 1) - start);
}

// help2man, which distributions make a program's page with, reads the
// options under the --help text's heading and the copyright line of
// --version, as LICENSE has it.
TEST(Manual, help2manFindsTheOptionsAndTheCopyright) {
  LISTMENU_NEEDS(LISTMENU_HELP2MAN);
  const lt::ScratchDir scratch;
  const fs::path program = scratch.path() / "listmenu";
  placeProgram(program);
  std::string page;
  ASSERT_TRUE(lt::succeeds({LISTMENU_HELP2MAN, "--no-info", program.string()}, &page));
  const std::string options = section(page, "OPTIONS");
  for (const char* option : {"\\fB\\-\\-help\\fR\n", "\\fB\\-\\-version\\fR\n"}) {
    EXPECT_NE(std::string::npos, options.find(option)) << option << " in\n" << page;
  }
  const std::string holder = std::string(LISTMENU_COPYRIGHT).substr(std::strlen("Copyright (c) "));
  EXPECT_NE(std::string::npos, section(page, "COPYRIGHT").find("Copyright \\(co " + holder + "\n"))
      << page;
}

}  // namespace

int main(int argc, char** argv) {
  return lt::runRegistered(argc, argv, [] {
    std::map<std::string, int> count;
    for (const auto& example :
         loadExamples(LISTMENU_MANPAGE_ROFF, {LISTMENU_README, LISTMENU_INSTALL_GUIDE})) {
      const std::string suite = example.document == LISTMENU_README          ? "Readme"
                                : example.document == LISTMENU_INSTALL_GUIDE ? "InstallGuide"
                                                                             : "ManPage";
      lt::registerCase(suite, "example" + std::to_string(++count[suite]), example.document,
                       example.line, [=] { expectExample(example); });
    }
  });
}
