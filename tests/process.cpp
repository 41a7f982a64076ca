// SPDX-License-Identifier: MIT

#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace listmenu::test {
namespace {

// The command line that a cross build's toolchain runs its programs under;
// empty on a native build.
const std::vector<std::string>& emulator() {
  static const std::vector<std::string> words = {LISTMENU_EMULATOR};
  return words;
}

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void closeFd(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

// Both ends close on exec; the child gets its ends through dup2, which
// clears the flag on the copies it makes.
std::array<int, 2> makePipe() {
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
    fail("pipe2");
  }
  return ends;
}

// Appends what is ready on `fd` to `sink`; closes `fd` at end of stream.
void drain(int& fd, std::string& sink) {
  std::array<char, 4096> buffer{};
  const ssize_t got = ::read(fd, buffer.data(), buffer.size());
  if (got > 0) {
    sink.append(buffer.data(), static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    closeFd(fd);
  }
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, Streams streams,
             const std::vector<Redirection>& redirections,
             const std::vector<std::string>& environment) {
  // A child that exits before reading all its input must fail the test, not
  // kill the test process with SIGPIPE; the child gets the default back.
  std::signal(SIGPIPE, SIG_IGN);

  auto input = makePipe();
  auto output = makePipe();
  auto error = streams == Streams::merged ? output : makePipe();

  // What the child does to its descriptors, in order, before it starts the
  // program: a copy of `from` when that is set, else `path` opened with
  // `flags` when that is set, else a close.
  struct Step {
    int fd;
    int from = -1;
    const char* path = nullptr;
    int flags = 0;
  };
  std::vector<Step> steps = {
      {STDIN_FILENO, input[0]}, {STDOUT_FILENO, output[1]}, {STDERR_FILENO, error[1]}};
  // Applied after the pipes, each replaces the pipe on its descriptor. A
  // pipe without a reader is made whole and its reading end closed here, so
  // that the child's first write to it meets a pipe that nobody will read.
  std::vector<int> writingEnds;
  std::string terminal;
  for (const Redirection& redirection : redirections) {
    switch (redirection.to) {
      case Redirection::To::file:
        steps.push_back({redirection.fd, -1, redirection.path.c_str(),
                         redirection.fd == STDIN_FILENO ? O_RDONLY : O_WRONLY});
        break;
      case Redirection::To::nothing:
        steps.push_back({redirection.fd});
        break;
      case Redirection::To::pipeWithoutReader: {
        const auto ends = makePipe();
        ::close(ends[0]);
        writingEnds.push_back(ends[1]);
        steps.push_back({redirection.fd, ends[1]});
        break;
      }
      case Redirection::To::nonBlocking: {
        // The flag is the open file description's, which the child's end
        // alone uses.
        const int end = redirection.fd == STDIN_FILENO    ? input[0]
                        : redirection.fd == STDOUT_FILENO ? output[1]
                                                          : error[1];
        if (::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK) != 0) {
          fail("fcntl");
        }
        break;
      }
      case Redirection::To::nonBlockingSocket: {
        std::array<int, 2> ends{};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0 ||
            ::fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0) {
          fail("socketpair");
        }
        ::close(input[0]);
        ::close(input[1]);
        input = ends;
        steps.front().from = input[0];
        break;
      }
      case Redirection::To::terminal: {
        // The test's side stands where the input pipe would; the child
        // opens the other side, which does not become its controlling
        // terminal.
        const int controlling = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        std::array<char, 64> name{};
        if (controlling < 0 || ::grantpt(controlling) != 0 || ::unlockpt(controlling) != 0 ||
            ::ptsname_r(controlling, name.data(), name.size()) != 0) {
          fail("posix_openpt");
        }
        ::close(input[1]);
        input[1] = controlling;
        terminal = name.data();
        steps.push_back({STDIN_FILENO, -1, terminal.c_str(), O_RDWR | O_NOCTTY});
        terminal_ = true;
        break;
      }
    }
  }

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  // The test's environment without the names that `environment` sets, then
  // those settings: made before the fork, after which nothing may allocate.
  std::vector<char*> settings;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view name(*entry, std::strcspn(*entry, "="));
    const bool replaced =
        std::any_of(environment.begin(), environment.end(), [&](const std::string& setting) {
          return setting.compare(0, setting.find('='), name) == 0;
        });
    if (!replaced) {
      settings.push_back(*entry);
    }
  }
  for (const auto& setting : environment) {
    settings.push_back(const_cast<char*>(setting.c_str()));
  }
  settings.push_back(nullptr);

  // The child's errno when it cannot start the program; nothing when it has,
  // since the exec closes the writing end.
  auto report = makePipe();
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    // The program and whatever it starts are one process group, which the
    // test ends whole, and the group's first process ends with the test
    // process, however that ends. Only async-signal-safe calls from here.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
      ::_exit(127);
    }
    bool ready = true;
    for (const Step& step : steps) {
      if (step.from >= 0) {
        ready = ::dup2(step.from, step.fd) >= 0;
      } else if (step.path == nullptr) {
        ::close(step.fd);
      } else if (const int opened = ::open(step.path, step.flags); opened != step.fd) {
        ready = opened >= 0 && ::dup2(opened, step.fd) >= 0;
        ::close(opened);
      }
      if (!ready) {
        break;
      }
    }
    if (ready) {
      ::signal(SIGPIPE, SIG_DFL);
      ::execve(args.front(), args.data(), settings.data());
    }
    const int why = errno;
    if (::write(report[1], &why, sizeof why) < 0) {
      ::_exit(126);  // no way to say why; the test sees the status
    }
    ::_exit(127);
  }
  int spawned = pid_ < 0 ? errno : 0;
  if (pid_ > 0) {
    ::setpgid(pid_, pid_);  // before any kill of the group, whichever runs first
  }
  ::close(report[1]);
  if (pid_ > 0 && ::read(report[0], &spawned, sizeof spawned) > 0) {
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  ::close(report[0]);
  for (const int end : writingEnds) {
    ::close(end);
  }

  ::close(input[0]);
  ::close(output[1]);
  if (streams == Streams::separate) {
    ::close(error[1]);
    err_ = error[0];
  }
  in_ = input[1];
  out_ = output[0];
  if (spawned != 0) {
    closeFd(in_);
    closeFd(out_);
    closeFd(err_);
    errno = spawned;
    fail(argv.front().c_str());
  }
  ::fcntl(in_, F_SETFL, O_NONBLOCK);
}

Child::~Child() {
  closeFd(in_);
  closeFd(out_);
  closeFd(err_);
  if (pid_ > 0) {
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void Child::closeInput() {
  pending_ = {};
  closeFd(in_);
}

bool Child::send(std::string_view input, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  pending_ = input;
  while (!pending_.empty()) {
    if (!pump(deadline)) {
      return false;
    }
  }
  return true;
}

bool Child::pump(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) {
    return false;
  }
  std::array<pollfd, 3> fds{};
  fds[0] = {pending_.empty() ? -1 : in_, POLLOUT, 0};
  fds[1] = {out_, POLLIN, 0};
  fds[2] = {err_, POLLIN, 0};
  const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
  if (ready < 0 && errno != EINTR) {
    fail("poll");
  }
  if (ready <= 0) {
    return true;
  }
  if (fds[0].revents != 0) {
    const ssize_t put = ::write(in_, pending_.data(), pending_.size());
    if (put >= 0) {
      pending_.remove_prefix(static_cast<std::size_t>(put));
    } else if (errno != EAGAIN && errno != EINTR) {
      closeInput();  // the child closed its end (EPIPE): the rest is unread
    }
  }
  if (fds[1].revents != 0) {
    drain(out_, outcome_.out);
  }
  if (fds[2].revents != 0) {
    drain(err_, outcome_.err);
  }
  return true;
}

std::string Child::awaitOutput(std::size_t bytes, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (out_ >= 0 && outcome_.out.size() < bytes && pump(deadline)) {
  }
  return outcome_.out;
}

Outcome Child::finish(std::string_view input, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  pending_ = input;
  while (out_ >= 0 || err_ >= 0) {
    if (pending_.empty() && !terminal_) {
      closeInput();
    }
    if (!pump(deadline)) {
      outcome_.timedOut = true;
      ::kill(-pid_, SIGKILL);
      break;
    }
  }
  closeInput();
  closeFd(out_);
  closeFd(err_);

  // Whatever the program left running ends with it; its group stays its
  // own until it is reaped.
  siginfo_t ended{};
  while (::waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOWAIT) < 0) {
    if (errno != EINTR) {
      fail("waitid");
    }
  }
  ::kill(-pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      fail("waitpid");
    }
  }
  pid_ = -1;
  if (WIFEXITED(status)) {
    outcome_.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome_.signal = WTERMSIG(status);
  }
  return outcome_;
}

bool emulated() { return !emulator().empty(); }

std::vector<std::string> onTarget(std::vector<std::string> argv,
                                  std::vector<std::string>& environment) {
  std::vector<std::string> line = emulator();
  if (!line.empty()) {
    // qemu-user's own option, which sets the variable in the guest alone:
    // in the emulator's environment LD_PRELOAD would load a library built
    // for the guest into the emulator too.
    for (const std::string& setting : environment) {
      line.insert(line.end(), {"-E", setting});
    }
    environment.clear();
  }
  line.insert(line.end(), std::make_move_iterator(argv.begin()),
              std::make_move_iterator(argv.end()));
  return line;
}

std::vector<std::string> onTarget(std::vector<std::string> argv) {
  std::vector<std::string> none;
  return onTarget(std::move(argv), none);
}

Outcome run(const std::vector<std::string>& argv, std::string_view input, Streams streams,
            const std::vector<Redirection>& redirections,
            const std::vector<std::string>& environment, std::chrono::milliseconds timeout) {
  return Child(argv, streams, redirections, environment).finish(input, timeout);
}

::testing::AssertionResult succeeds(const std::vector<std::string>& argv, std::string* output,
                                    const std::vector<std::string>& environment,
                                    std::chrono::milliseconds timeout) {
  const Outcome got = run(argv, "", Streams::merged, {}, environment, timeout);
  if (output != nullptr) {
    *output = got.out;
  }
  if (got.exitStatus == 0) {
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure();
  for (const auto& word : argv) {
    failure << word << ' ';
  }
  return failure << "ended with " << describeEnd(got) << ":\n" << got.out;
}

std::string describeEnd(const Outcome& outcome) {
  if (outcome.timedOut) {
    return "killed after running past its deadline";
  }
  if (outcome.signal != 0) {
    return "ended by signal " + std::to_string(outcome.signal) + " (" + strsignal(outcome.signal) +
           ")";
  }
  return "exit " + std::to_string(outcome.exitStatus);
}

}  // namespace listmenu::test
