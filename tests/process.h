// SPDX-License-Identifier: MIT

#ifndef LISTMENU_TESTS_PROCESS_H
#define LISTMENU_TESTS_PROCESS_H

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace listmenu::test {

/// Whether a child's standard error has a pipe of its own or shares the one
/// of standard output, which shows the order in which the two arrive.
enum class Streams { separate, merged };

/// A standard stream of the child that is not its pipe to the test.
struct Redirection {
  enum class To {
    file,               // `path`, opened for reading on 0 and for writing on 1 and 2
    nothing,            // the descriptor is closed
    pipeWithoutReader,  // a pipe whose reading end has been closed
    terminal,           // standard input only: a pseudo-terminal, typed into by the test
    nonBlocking,        // the test's pipe, with the child's end set O_NONBLOCK
    nonBlockingSocket,  // standard input only: a stream socket in place of the pipe, as
                        // nonBlocking
  };
  int fd = -1;
  To to = To::nothing;
  std::string path;
};

/// What a child process left behind.
struct Outcome {
  std::string out;        // standard output; both streams when they were merged
  std::string err;        // standard error; empty when the streams were merged
  int exitStatus = -1;    // -1 unless the child exited on its own
  int signal = 0;         // the signal that ended it, if any
  bool timedOut = false;  // killed because it ran past its deadline
};

/// A child process with pipes on its three standard streams, started with
/// the test's environment and `environment` ("NAME=value" each) over it.
///
/// Every wait has a deadline, after which the child is killed, so that a
/// program waiting for input that never comes fails a test instead of
/// hanging it. A Child that is destroyed while running is killed and reaped.
class Child {
 public:
  Child(const std::vector<std::string>& argv, Streams streams,
        const std::vector<Redirection>& redirections = {},
        const std::vector<std::string>& environment = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  /// Reads standard output until `bytes` of it have arrived or `timeout`
  /// passes, without writing anything; returns all output read so far.
  std::string awaitOutput(std::size_t bytes, std::chrono::milliseconds timeout);

  /// Writes `input` to standard input and leaves it open, collecting
  /// output meanwhile; false when `timeout` passed first.
  bool send(std::string_view input, std::chrono::milliseconds timeout);

  /// Writes `input`, closes standard input, collects the streams until they
  /// close and waits for the child to end, all within `timeout`. A terminal
  /// stays open until the child has ended, so that the end of its input is
  /// what was typed (Ctrl-D), not the terminal going away.
  Outcome finish(std::string_view input, std::chrono::milliseconds timeout);

 private:
  // One round of poll over the open pipes; false when the deadline passed.
  bool pump(std::chrono::steady_clock::time_point deadline);
  void closeInput();

  int pid_ = -1;
  int in_ = -1;  // a pipe, or a terminal's controlling side
  bool terminal_ = false;
  int out_ = -1;
  int err_ = -1;
  std::string_view pending_;  // input not yet written
  Outcome outcome_;
};

/// Whether this build's programs run under an emulator.
bool emulated();

/// The command line that starts `argv`, a program that this build made and
/// its arguments. A cross build starts it under the emulator that its
/// toolchain names (CMAKE_CROSSCOMPILING_EMULATOR), which takes the
/// settings of `environment` ("NAME=value" each) into the guest alone and
/// leaves `environment` empty. A native build starts it as it is, and the
/// settings stay for the Child that starts it, or for the option of a
/// tracer that does, so that they reach the program alone.
std::vector<std::string> onTarget(std::vector<std::string> argv,
                                  std::vector<std::string>& environment);
std::vector<std::string> onTarget(std::vector<std::string> argv);

/// Runs `argv` with `input` on standard input and returns what it left.
Outcome run(const std::vector<std::string>& argv, std::string_view input,
            Streams streams = Streams::separate, const std::vector<Redirection>& redirections = {},
            const std::vector<std::string>& environment = {},
            std::chrono::milliseconds timeout = std::chrono::seconds(20));

/// Runs a tool that a test relies on, with `environment` and both its
/// streams in `output`, and says whether it exited with status 0 within `timeout`; a failure
/// shows the command and what it wrote. The default deadline falls short
/// of the 300 s that CTest gives a test, so that a tool that hangs fails
/// its test with what it wrote, instead of the test being killed silent.
::testing::AssertionResult succeeds(const std::vector<std::string>& argv,
                                    std::string* output = nullptr,
                                    const std::vector<std::string>& environment = {},
                                    std::chrono::milliseconds timeout = std::chrono::minutes(4));

/// Renders an outcome's end for a failure message ("exit 0", "signal 11", ...).
std::string describeEnd(const Outcome& outcome);

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_PROCESS_H
