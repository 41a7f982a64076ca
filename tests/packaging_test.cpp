// SPDX-License-Identifier: MIT
//
// The product as a distribution's tools build it from this source tree, in
// scratch trees of the test's own: the configure lines that packagers'
// tools write, each installed where it asks; a debhelper build of Debian
// packages around a copy of the tree; and a cross build the Debian way,
// which names no emulator for its tests.
#include <gtest/gtest.h>
#include <sched.h>  // sched_getaffinity

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compile_commands.h"
#include "configure.h"
#include "consumer.h"
#include "files.h"
#include "installed.h"
#include "process.h"
#include "skip.h"

namespace {

namespace fs = std::filesystem;
namespace lt = listmenu::test;

// The multiarch directory of Debian, where debhelper and this project put
// the objects under lib/.
const std::string multiarch = "lib/" LISTMENU_LIBRARY_ARCHITECTURE;

// The files that an install into the staged root `stage` left, under
// `prefix` with the libdir `libdir`, are those of the install's table, and
// the installed pkg-config file and CMake package name them there: a
// program builds against each, the staged root standing in for the system
// as the sysroot of pkg-config and the prefix of find_package.
void expectStagedInstall(const fs::path& stage, const fs::path& prefix, const std::string& libdir) {
  std::set<std::string> expected;
  for (const lt::Installed& file : lt::installedFiles(libdir)) {
    expected.insert((prefix / file.path).relative_path().string());
  }
  EXPECT_EQ(expected, lt::filesUnder(stage));

  const fs::path scratch = stage.parent_path();
  const std::vector<std::string> flags =
      lt::pkgConfigFlags(stage / (prefix / libdir / "pkgconfig").relative_path(), stage.string());
  for (const std::string& flag : flags) {
    const std::string path =
        flag.rfind("-I", 0) == 0 || flag.rfind("-L", 0) == 0 ? flag.substr(2) : flag;
    EXPECT_EQ(0U, path.rfind(stage.string() + "/", 0)) << flag << " is not in the staged root";
  }
  lt::expectConsumerBuiltIn(scratch, flags);

  // Named by its directory, since find_package searches lib64 under a
  // prefix on the systems that use it alone.
  const fs::path consumer = scratch / "consumer";
  ASSERT_TRUE(lt::configuresConsumer(
      consumer,
      "-Dlistmenu_DIR=" + (stage / (prefix / libdir / "cmake/listmenu").relative_path()).string()));
  lt::expectConsumerBuilt(consumer);
}

// A configure line as a packager's tool writes it, and where its install
// must land.
struct ConfigureLine {
  std::string tool;  // for the test's name
  std::string prefix;
  std::string libdir;  // as CMAKE_INSTALL_LIBDIR names it
  std::vector<std::string> options;
};

void PrintTo(const ConfigureLine& line, std::ostream* out) { *out << line.tool; }

const std::vector<ConfigureLine> configureLines = {
    // debhelper 13's cmake build system, as `dh $@ --buildsystem=cmake`
    // runs it; the libdir is an untyped -D.
    {"debhelper",
     "/usr",
     multiarch,
     {"-DCMAKE_INSTALL_PREFIX=/usr", "-DCMAKE_BUILD_TYPE=None", "-DCMAKE_INSTALL_SYSCONFDIR=/etc",
      "-DCMAKE_INSTALL_LOCALSTATEDIR=/var", "-DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON",
      "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF", "-DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON",
      "-DCMAKE_INSTALL_RUNSTATEDIR=/run", "-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON",
      "-DCMAKE_VERBOSE_MAKEFILE=ON", "-DCMAKE_INSTALL_LIBDIR=" + multiarch}},
    // Homebrew's std_cmake_args, under a keg of its own.
    {"Homebrew",
     "/home/linuxbrew/.linuxbrew/Cellar/listmenu/" LISTMENU_VERSION,
     "lib",
     {"-DCMAKE_INSTALL_PREFIX=/home/linuxbrew/.linuxbrew/Cellar/listmenu/" LISTMENU_VERSION,
      "-DCMAKE_INSTALL_LIBDIR=lib", "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_FIND_FRAMEWORK=LAST",
      "-DCMAKE_VERBOSE_MAKEFILE=ON", "-Wno-dev", "-DBUILD_TESTING=OFF"}},
    // RPM's %cmake, with a typed, absolute libdir.
    {"RPM",
     "/usr",
     "/usr/lib64",
     {"-DCMAKE_INSTALL_PREFIX:PATH=/usr", "-DCMAKE_INSTALL_LIBDIR:PATH=/usr/lib64",
      "-DINCLUDE_INSTALL_DIR:PATH=/usr/include", "-DLIB_INSTALL_DIR:PATH=/usr/lib64",
      "-DSYSCONF_INSTALL_DIR:PATH=/etc", "-DSHARE_INSTALL_PREFIX:PATH=/usr/share",
      "-DLIB_SUFFIX=64", "-DBUILD_SHARED_LIBS:BOOL=ON"}},
    // No libdir given: the project's own choice, the multiarch directory
    // under any prefix.
    {"NoneUnderUsr", "/usr", multiarch, {"-DCMAKE_INSTALL_PREFIX=/usr"}},
    {"NoneUnderUsrLocal", "/usr/local", multiarch, {}},
};

class ConfigureLines : public ::testing::TestWithParam<ConfigureLine> {};

// Configured with the line, built and installed into a staged root with
// DESTDIR, as the packager's tool does. The tests are left out where the
// line does not leave them out itself, as a packager's build without its
// checks has it: they are not what the line decides.
TEST_P(ConfigureLines, installWhereTheyAskAndNameItThere) {
  LISTMENU_NEEDS(LISTMENU_MAKE, LISTMENU_PKG_CONFIG);
  const ConfigureLine& line = GetParam();
  const lt::ScratchDir scratch;
  const fs::path build = scratch.path() / "build";
  const fs::path stage = scratch.path() / "stage";
  std::vector<std::string> options = {"-DBUILD_TESTING=OFF"};
  options.insert(options.end(), line.options.begin(), line.options.end());
  ASSERT_TRUE(lt::configures(LISTMENU_SOURCE_DIR, build, options));
  ASSERT_TRUE(lt::succeeds({LISTMENU_CMAKE, "--build", build.string()}));
  ASSERT_TRUE(lt::succeeds(
      {"/usr/bin/env", "DESTDIR=" + stage.string(), LISTMENU_CMAKE, "--install", build.string()}));
  expectStagedInstall(stage, line.prefix, line.libdir);
}

INSTANTIATE_TEST_SUITE_P(Packagers, ConfigureLines, ::testing::ValuesIn(configureLines),
                         [](const ::testing::TestParamInfo<ConfigureLine>& line) {
                           return line.param.tool;
                         });

// A minimal debian/ of a distribution's own, the way Debian packages a
// CMake project: debhelper's compat level 13, dh with the cmake build
// system, every hardening flag, the project's own changelog and copyright
// file, and the two packages, with what each holds. A build with the
// nocheck option configures without the tests, which debhelper 13 does
// not do by itself.
const std::map<std::string, std::string> debianFiles = {
    {"control",
     "Source: listmenu\n"
     "Section: utils\n"
     "Priority: optional\n"
     "Maintainer: listmenu maintainers <maintainers@listmenu.invalid>\n"
     "Build-Depends: debhelper-compat (= 13), cmake\n"
     "Standards-Version: 4.6.2\n"
     "Rules-Requires-Root: no\n"
     "\n"
     "Package: listmenu\n"
     "Architecture: any\n"
     "Depends: ${shlibs:Depends}, ${misc:Depends}\n"
     "Description: console menu that keeps integers in ascending order\n"
     " The program listmenu and its manual page.\n"
     "\n"
     "Package: listmenu-dev\n"
     "Section: libdevel\n"
     "Architecture: any\n"
     "Depends: ${misc:Depends}\n"
     "Description: sorted list of integers and its menu commands, as objects to link\n"
     " The objects, their headers, the CMake package and the pkg-config file.\n"},
    {"rules",
     "#!/usr/bin/make -f\n"
     "export DEB_BUILD_MAINT_OPTIONS = hardening=+all\n"
     "%:\n"
     "\tdh $@ --buildsystem=cmake\n"
     "override_dh_auto_configure:\n"
     "\tdh_auto_configure -- -DBUILD_TESTING=$(if $(filter "
     "nocheck,$(DEB_BUILD_OPTIONS)),OFF,ON)\n"},
    {"source/format", "3.0 (native)\n"},
    {"listmenu.install", "usr/bin\nusr/share/man\nusr/share/doc/listmenu\n"},
    {"listmenu-dev.install", "usr/include\nusr/lib\nusr/share/doc/listmenu-dev\n"},
};

// The processors that this test may run on, as nproc(1) counts them.
int processors() {
  cpu_set_t set;
  return ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// A packager's level, given in CXXFLAGS (which is where CMake's
// CMAKE_CXX_FLAGS starts from), is the one every unit compiles with.
TEST(PackagersFlags, keepTheirFortifyLevelInEveryUnit) {
  LISTMENU_NEEDS(LISTMENU_MAKE);
  const lt::ScratchDir tree;
  ASSERT_TRUE(lt::configures(LISTMENU_SOURCE_DIR, tree.path(),
                             {"-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3",
                              "-DBUILD_TESTING=OFF"}));
  static const std::regex fortify("_FORTIFY_SOURCE[^ ]*");
  for (const char* unit : {"llADT.cpp", "appImplement.cpp", "main.cpp"}) {
    const std::string command =
        lt::compileCommand((tree.path() / "compile_commands.json").string(), unit);
    std::vector<std::string> given;
    for (auto at = std::sregex_iterator(command.begin(), command.end(), fortify);
         at != std::sregex_iterator(); ++at) {
      given.push_back(at->str());
    }
    EXPECT_EQ(std::vector<std::string>{"_FORTIFY_SOURCE=3"}, given) << unit << ":\n" << command;
  }
}

// dpkg-buildpackage around a clean copy of the tree with the packager's
// debian/ written into it, the tests on, as Debian builds every package:
// dh's test step runs this suite inside the build, with Debian's flags, and
// every test there passes or is reported as not run. This test is one of
// that suite, and would start the same build again, and so for ever: the
// variable that it sets around the build makes it skip itself there, so
// that the packager's debian/rules needs no word of it. The build runs
// as many jobs as this test has processors, unless a packager's
// DEB_BUILD_OPTIONS says how many. It builds with the system's default
// compiler, as a distribution does, whatever compiler this build has. The
// packages hold every file under /usr, where the install's table puts it,
// lintian finds nothing to warn of, and programs build against the
// objects through the installed pkg-config file and CMake package.
TEST(Debhelper, buildsLintianCleanPackagesWithEveryFileUnderUsr) {
  if (std::getenv("LISTMENU_IN_DEBHELPER_TEST") != nullptr) {
    GTEST_SKIP() << "runs inside the Debian build that it makes";
  }
  LISTMENU_NEEDS(LISTMENU_MAKE, LISTMENU_DPKG, LISTMENU_DPKG_DEB, LISTMENU_LINTIAN, LISTMENU_DH,
                 LISTMENU_DPKG_BUILDPACKAGE, LISTMENU_BUILD_ESSENTIAL, LISTMENU_PKG_CONFIG);
  const lt::ScratchDir scratch;
  const fs::path copy = scratch.path() / "listmenu";
  lt::copySourceTree(LISTMENU_SOURCE_DIR, copy);
  for (const auto& [name, text] : debianFiles) {
    fs::create_directories((copy / "debian" / name).parent_path());
    std::ofstream(copy / "debian" / name) << text;
  }
  fs::permissions(copy / "debian/rules", fs::perms::owner_exec, fs::perm_options::add);
  fs::copy_file(fs::path(LISTMENU_SOURCE_DIR) / "docs/changelog", copy / "debian/changelog");
  fs::copy_file(fs::path(LISTMENU_BUILD_DIR) / "copyright", copy / "debian/copyright");
  std::vector<std::string> build = {"/usr/bin/env",
                                    "-C",
                                    copy.string(),
                                    "LISTMENU_IN_DEBHELPER_TEST=1",
                                    LISTMENU_DPKG_BUILDPACKAGE,
                                    "-us",
                                    "-uc",
                                    "-b"};
  const char* options = std::getenv("DEB_BUILD_OPTIONS");
  if (options == nullptr || std::string(options).find("parallel=") == std::string::npos) {
    build.push_back("--jobs=" + std::to_string(processors()));
  }
  std::string built;
  ASSERT_TRUE(lt::succeeds(build, &built, std::chrono::minutes(25)));
  EXPECT_NE(std::string::npos, built.find("tests passed, 0 tests failed out of")) << built;
  EXPECT_NE(std::string::npos,
            built.find(" - Debhelper.buildsLintianCleanPackagesWithEveryFileUnderUsr (Skipped)"))
      << built;

  // The two packages, and the debug symbols that dh splits off.
  std::vector<std::string> packages;
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    if (entry.path().extension() == ".deb") {
      packages.push_back(entry.path().string());
    }
  }
  ASSERT_EQ(3U, packages.size());
  const fs::path stage = scratch.path() / "root";
  for (const std::string& package : packages) {
    SCOPED_TRACE(package);
    // Lines of "mode owner size date time path".
    std::string listing;
    ASSERT_TRUE(lt::succeeds({LISTMENU_DPKG_DEB, "-c", package}, &listing));
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> entry = lt::words(line);
      ASSERT_LE(6U, entry.size()) << line;
      EXPECT_TRUE(entry[5] == "./" || entry[5].rfind("./usr/", 0) == 0) << line;
    }
    if (package.find("-dbgsym_") == std::string::npos) {
      ASSERT_TRUE(lt::succeeds({LISTMENU_DPKG, "-x", package, stage.string()}));
    }
  }
  std::vector<std::string> lint = {LISTMENU_LINTIAN, "--fail-on", "error,warning"};
  lint.insert(lint.end(), packages.begin(), packages.end());
  EXPECT_TRUE(lt::succeeds(lint));
  expectStagedInstall(stage, "/usr", multiarch);
}

// A packager's flags as Debian's optimize=+lto and an Arch-style
// debug-source package give them: a prefix map of the source tree to where
// the package puts the sources, and LTO, at the compile and the link, with
// the system's default compiler, whose LTO these flags are. Built so in two
// folders of other names and depths, the delivered objects are the same
// bytes and hold machine code alone, no LTO bytecode, which only this very
// compiler version could read; the program is link-time optimised, as
// asked; and the debug information of both names the sources where the
// packager's map puts them, and neither the source nor the build folder.
TEST(PackagersFlags, standInTheObjectsAndTheProgramAndLeaveTheObjectsTheSameBytes) {
  LISTMENU_NEEDS(LISTMENU_MAKE, LISTMENU_READELF);
  const lt::ScratchDir scratch;
  const std::string sources = "/usr/src/debug/listmenu";
  const std::string lto = "-flto=auto -ffat-lto-objects";
  std::vector<std::string> objects[2];
  const fs::path builds[2] = {scratch.path() / "a", scratch.path() / "other/folder/build-b"};
  for (int i = 0; i < 2; ++i) {
    const fs::path& build = builds[i];
    SCOPED_TRACE(build.string());
    // The system's own g++, as a Debian build has it, whose LTO this checks.
    ASSERT_TRUE(lt::configures(
        LISTMENU_SOURCE_DIR, build,
        {"-DCMAKE_CXX_COMPILER=c++", "-DCMAKE_BUILD_TYPE=None", "-DBUILD_TESTING=OFF",
         "-DCMAKE_CXX_FLAGS=-g -O2 -ffile-prefix-map=" LISTMENU_SOURCE_DIR "=" + sources + " " +
             lto,
         "-DCMAKE_EXE_LINKER_FLAGS=" + lto}));
    ASSERT_TRUE(lt::succeeds({LISTMENU_CMAKE, "--build", build.string()}));
    for (const std::string file : {"listobject.o", "appobject.o", "listmenu"}) {
      SCOPED_TRACE(file);
      const std::string path = (build / file).string();
      const bool program = file == "listmenu";
      std::string info;
      ASSERT_TRUE(lt::succeeds({LISTMENU_READELF, "--debug-dump=info", path}, &info));
      EXPECT_NE(std::string::npos, info.find(sources + "/src/listmenu/"));
      EXPECT_EQ(std::string::npos, info.find(LISTMENU_SOURCE_DIR));
      EXPECT_EQ(std::string::npos, info.find(scratch.path().string()));
      // GCC names a unit that it compiled at the link "GNU GIMPLE".
      EXPECT_EQ(program, info.find("GNU GIMPLE") != std::string::npos);
      if (!program) {
        std::string sections;
        ASSERT_TRUE(lt::succeeds({LISTMENU_READELF, "--wide", "--sections", path}, &sections));
        EXPECT_EQ(std::string::npos, sections.find(".gnu.lto")) << sections;
        objects[i].push_back(lt::contents(path));
      }
    }
  }
  EXPECT_TRUE(objects[0] == objects[1]) << "the objects differ between the two folders";
}

// Configured with the line that debhelper writes for `dpkg-buildpackage
// -aarm64`, which names the cross compiler and no emulator: the product
// builds, and every test is reported as skipped, with the reason, never as
// passed.
TEST(CrossBuild, withoutAnEmulatorBuildsAndRunsNoTest) {
  LISTMENU_NEEDS(LISTMENU_MAKE, LISTMENU_FILE, LISTMENU_AARCH64_CXX);
  const lt::ScratchDir scratch;
  const fs::path build = scratch.path() / "build";
  std::string configured;
  ASSERT_TRUE(lt::configures(
      LISTMENU_SOURCE_DIR, build,
      {"-DCMAKE_INSTALL_PREFIX=/usr", "-DCMAKE_BUILD_TYPE=None", "-DCMAKE_SYSTEM_NAME=Linux",
       "-DCMAKE_SYSTEM_PROCESSOR=aarch64", "-DCMAKE_C_COMPILER=aarch64-linux-gnu-gcc",
       "-DCMAKE_CXX_COMPILER=" LISTMENU_AARCH64_CXX,
       "-DPKG_CONFIG_EXECUTABLE=/usr/bin/aarch64-linux-gnu-pkg-config",
       "-DCMAKE_INSTALL_LIBDIR=lib/aarch64-linux-gnu"},
      &configured));
  EXPECT_NE(std::string::npos,
            configured.find(" * CMAKE_CROSSCOMPILING_EMULATOR, Debian package qemu-user\n"))
      << configured;
  ASSERT_TRUE(lt::succeeds({LISTMENU_CMAKE, "--build", build.string()}));
  std::string file;
  ASSERT_TRUE(lt::succeeds({LISTMENU_FILE, "-b", (build / "listmenu").string()}, &file));
  EXPECT_NE(std::string::npos, file.find("ARM aarch64")) << file;

  std::string ran;
  ASSERT_TRUE(lt::succeeds({LISTMENU_CTEST, "--test-dir", build.string(), "-V"}, &ran));
  const std::regex each(R"(Test +#\d+: (\S+) \.+(.*))");
  int tests = 0;
  for (std::sregex_iterator test(ran.begin(), ran.end(), each), end; test != end; ++test, ++tests) {
    EXPECT_EQ("***Skipped", (*test)[2].str().substr(0, 10)) << (*test)[0];
  }
  EXPECT_LT(0, tests) << ran;
  EXPECT_NE(std::string::npos, ran.find("CMAKE_CROSSCOMPILING_EMULATOR not found: install the "
                                        "Debian package qemu-user"))
      << ran;
}

}  // namespace
