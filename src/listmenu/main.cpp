// SPDX-License-Identifier: MIT
//
// The entry point: answers --help and --version, ignores any other command
// line, runs the menu over the standard streams until "q" or the end of the
// input, and makes the exit status tell whether every read and write of the
// session succeeded.
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <streambuf>
#include <string_view>

#include "appImplement.h"

using std::cerr;
using std::cin;
using std::cout;
using std::endl;

namespace {

// Whether a read or write that failed with errno did so only because its
// descriptor is non-blocking (O_NONBLOCK, which another program sharing
// it may have left set) and not ready, and is ready now: poll(2) waits for
// that, again after a signal. A failed wait leaves its own errno.
bool awaitedReady(int descriptor, short events) {
  if (errno != EAGAIN && errno != EWOULDBLOCK) {
    return false;
  }
  pollfd watched{descriptor, events, 0};
  int ready = 0;
  do {
    ready = ::poll(&watched, 1, -1);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// Standard input, read straight from its descriptor. A session cut short by
// a broken input must not pass for one that ran to its end. A buffer of the
// program's own keeps the errno of the read that failed, for the report,
// and makes the input function that met the failure fail, so that a number
// cut off by it is not taken for a whole one; it also knows what it read
// ahead, to give back.
class DescriptorInput final : public std::streambuf {
 public:
  /// For `reader`, the stream that reads through this buffer.
  explicit DescriptorInput(std::istream& reader) : reader_(reader) {}

  /// The errno of the read or the seek that failed; 0 while none has.
  [[nodiscard]] int error() const { return error_; }

  /// Moves the descriptor's offset back over what the buffer read ahead and
  /// the session left unused, so that whoever reads a shared seekable input
  /// next starts just past the last character the session took; the last
  /// call on the buffer. With nothing read ahead there is no seek to make,
  /// so a closed input is no error. A pipe or a terminal cannot seek
  /// (ESPIPE), and there is nothing to give back then; false, with the
  /// reason kept, when a seek fails otherwise.
  bool giveBack() {
    const std::ptrdiff_t ahead = egptr() - gptr();
    if (ahead == 0) {
      return true;
    }
    if (::lseek(STDIN_FILENO, -static_cast<off_t>(ahead), SEEK_CUR) < 0 && errno != ESPIPE) {
      error_ = errno;
      return false;
    }
    return true;
  }

 protected:
  // A failed read sets badbit on the reader and ends the input there, so
  // that a broken input stays apart from its end (eofbit alone), and the
  // input function that met it fails: a number cut off by the failure is
  // not taken for a whole one. Every input function only adds to the
  // stream's state, in every library. Nothing is thrown, since with memory
  // out a runtime may have none to make an exception in.
  int_type underflow() override {
    ssize_t got = 0;
    do {
      got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
    } while (got < 0 && (errno == EINTR || awaitedReady(STDIN_FILENO, POLLIN)));
    if (got < 0) {
      error_ = errno;
      reader_.setstate(std::ios_base::badbit);
      return traits_type::eof();
    }
    if (got == 0) {
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(buffer_.front());
  }

 private:
  std::istream& reader_;
  int error_ = 0;
  // As much as a pipe holds, so that a script is taken in few reads.
  static constexpr std::size_t bufferSize = 65536;
  std::array<char, bufferSize> buffer_{};
};

// Standard output or standard error, written straight to its descriptor:
// one write(2) for each flush, continued after a short write and retried
// after a signal, or once a non-blocking descriptor is ready. The first
// failure keeps its errno and is the last write: what the buffer holds
// then, or takes later, is never written, at exit either. For one thread,
// as the program has.
class DescriptorOutput final : public std::streambuf {
 public:
  explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  /// The errno of the write or close that failed; 0 while none has.
  [[nodiscard]] int error() const { return error_; }

  /// Closes the descriptor, which is where some file systems report a write
  /// that they had taken; false, with the reason kept, when that fails.
  /// Not made again after EINTR, since Linux has released the descriptor
  /// by then.
  bool close() {
    if (::close(descriptor_) != 0) {
      error_ = errno;
      return false;
    }
    return true;
  }

 protected:
  int_type overflow(int_type character) override {
    if (!drain()) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
      sputc(traits_type::to_char_type(character));
    }
    return traits_type::not_eof(character);
  }

  // For speed alone: a text that fits goes in with one copy, where the
  // library's own xsputn may copy it a character at a time (3.2% of a
  // dialogue's instructions with libstdc++); one that does not goes the
  // library's way, through overflow.
  std::streamsize xsputn(const char_type* text, std::streamsize count) override {
    if (count > epptr() - pptr()) {
      return std::streambuf::xsputn(text, count);
    }
    traits_type::copy(pptr(), text, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }

  int sync() override { return drain() ? 0 : -1; }

 private:
  bool drain() {
    std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    while (error_ == 0 && !pending.empty()) {
      const ssize_t put = ::write(descriptor_, pending.data(), pending.size());
      if (put > 0) {
        pending.remove_prefix(static_cast<std::size_t>(put));
      } else if (put == 0) {
        // Nothing taken and no reason given: a device with no room left, as
        // GNU's full_write takes it.
        error_ = ENOSPC;
      } else if (errno != EINTR && !awaitedReady(descriptor_, POLLOUT)) {
        error_ = errno;
      }
    }
    if (error_ != 0) {
      return false;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  int descriptor_;
  int error_ = 0;
  // More than a turn writes between two flushes, so that each flush is
  // one write.
  static constexpr std::size_t bufferSize = 8192;
  std::array<char, bufferSize> buffer_{};
};

// strerror_r comes in two forms: the XSI one fills the buffer and returns 0,
// the GNU one (glibc's, with the _GNU_SOURCE that g++ and clang++ define for
// C++) returns the text, in the buffer or in static storage. Either way it
// allocates nothing.
[[maybe_unused]] const char* errorText(int result, const char* buffer) {
  return result == 0 ? buffer : "Unknown error";
}
[[maybe_unused]] const char* errorText(const char* result, const char* /*buffer*/) {
  return result;
}

// Gives the standard streams the program's buffers for the session, and the
// library's back before these are destroyed: the library flushes the
// standard streams again at exit. Standard input stays tied to standard
// output, so each prompt is flushed by the read that waits for its answer,
// and standard error stays tied to standard output, so that what each
// writes arrives in the order it was written. Standard error is flushed at
// the end of each line (every line the program writes there ends with
// endl) rather than after every output operation, so that a line goes out
// in one write, whole, and never interleaved with another process's.
class WatchedStreams {
 public:
  WatchedStreams()
      : libraryInput_(cin.rdbuf(&input_)),
        libraryOutput_(cout.rdbuf(&output_)),
        libraryErrors_(cerr.rdbuf(&errors_)),
        libraryErrorFlags_(cerr.flags()) {
    cerr.unsetf(std::ios_base::unitbuf);
  }
  ~WatchedStreams() {
    cin.rdbuf(libraryInput_);
    cout.rdbuf(libraryOutput_);
    cerr.rdbuf(libraryErrors_);
    cerr.flags(libraryErrorFlags_);
  }
  WatchedStreams(const WatchedStreams&) = delete;
  WatchedStreams& operator=(const WatchedStreams&) = delete;
  WatchedStreams(WatchedStreams&&) = delete;
  WatchedStreams& operator=(WatchedStreams&&) = delete;

  /// Says first that memory ran out, if it did; gives back the input read
  /// ahead; writes out what standard output still holds and closes it,
  /// unless a write to it has failed; says on standard error what failed,
  /// if anything did; and gives the exit status: 0 only when memory held
  /// out and no read, seek, write or close failed, standard error's writes
  /// included.
  [[nodiscard]] int finish() {
    // A stream goes bad with no failed read behind it only where an input
    // function met an exception, which the stream keeps as badbit: libc++'s
    // extraction of an int finding no memory for a long number's
    // characters.
    const bool noMemory = outOfMemory_ || (cin.bad() && input_.error() == 0);
    if (noMemory) {
      cerr << "listmenu: memory exhausted" << endl;
    }
    int status = noMemory ? EXIT_FAILURE : EXIT_SUCCESS;
    const bool inputFailed = input_.error() != 0 || !input_.giveBack();
    if (!cout.flush() || !output_.close()) {
      report("write", output_.error());
      status = EXIT_FAILURE;
    }
    if (inputFailed) {
      report("read", input_.error());
      status = EXIT_FAILURE;
    }
    return cerr.flush().fail() ? EXIT_FAILURE : status;
  }

  /// Ends the process in order when memory has run out where the session
  /// cannot go on, as finish does. Nothing of it allocates, and no
  /// destructor runs: the process may be in the middle of an allocation.
  [[noreturn]] void endForWantOfMemory() {
    outOfMemory_ = true;
    std::_Exit(finish());
  }

 private:
  // The line is put together from fixed texts, so that it still goes out
  // when memory has run out. The reason is the errno that the buffer kept
  // from the call that failed.
  static void report(const char* what, int error) {
    // Room for any of the system's texts for an errno.
    constexpr std::size_t reasonSize = 128;
    std::array<char, reasonSize> text{};
    const char* const reason =
        errorText(::strerror_r(error, text.data(), text.size()), text.data());
    cerr << "listmenu: " << what << " error: " << reason << endl;
  }

  DescriptorInput input_{cin};
  DescriptorOutput output_{STDOUT_FILENO};
  DescriptorOutput errors_{STDERR_FILENO};
  std::streambuf* libraryInput_;
  std::streambuf* libraryOutput_;
  std::streambuf* libraryErrors_;
  std::ios_base::fmtflags libraryErrorFlags_;
  bool outOfMemory_ = false;
};

// Whether the process can allocate at all: one block from the allocator
// that operator new draws on, taken and given back. Held through a volatile
// pointer, so that the compiler cannot drop the pair as having no effect.
// NOLINTBEGIN(cppcoreguidelines-no-malloc): the block is freed right here.
bool canAllocate() {
  void* volatile block = std::malloc(1);
  const bool made = block != nullptr;
  std::free(block);
  return made;
}
// NOLINTEND(cppcoreguidelines-no-malloc)

// What the command line asks for: --help or --version given alone and
// spelled in full, as coreutils' true takes them. Any other command line is
// ignored.
enum class Request { session, help, version };

Request readArguments(int argc, char** argv) {
  if (argc != 2) {
    return Request::session;
  }
  const std::string_view argument = argv[1];  // NOLINT(*-pointer-arithmetic)
  return argument == "--help"      ? Request::help
         : argument == "--version" ? Request::version
                                   : Request::session;
}

// Writes what an option asks for.
void writeOptionText(Request request) {
  switch (request) {
    case Request::help:
      cout << "Usage: listmenu [ignored command line arguments]\n"
              "  or:  listmenu OPTION\n"
              "Keep a list of integers in ascending order in memory, edited and shown\n"
              "through a one-letter menu on standard input and standard output.\n"
              "\n"
              "Commands, one letter at the menu's prompt:\n"
              "  i  insert a number\n"
              "  d  delete a number\n"
              "  f  show the first (smallest) number\n"
              "  t  list the numbers front to back\n"
              "  b  list the numbers back to front\n"
              "  q  quit\n"
              "\n"
              "Options:\n"
              "      --help     display this help and exit\n"
              "      --version  output version information and exit\n"
              "Either option is taken only as the one argument, spelled in full; any\n"
              "other command line is ignored.\n"
              "\n"
              "Full documentation: man listmenu\n";
      break;
    case Request::version:
      cout << "listmenu " LISTMENU_VERSION "\n" LISTMENU_COPYRIGHT
              "\n"
              "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n";
      break;
    case Request::session:
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // In static storage, not in this frame, so that a session needs no more
  // stack than its commands; it is destroyed at exit, before the library's
  // last flush of the standard streams. Everything is written after it has
  // given the standard streams its buffers, so that the exit status tells
  // of every write.
  static WatchedStreams streams;
  // An allocation that finds no memory, an Insert's, throws std::bad_alloc,
  // so that the number is refused and the session goes on. A runtime that
  // cannot make that exception ends the process by std::terminate with no
  // exception active, and the handler below ends the session in order
  // instead: so libstdc++ does where memory was out from the start, since
  // it sets its reserve for exceptions aside with malloc. libc++ keeps its
  // reserve in static storage and would make the exception; the new
  // handler ends the session there the same way, so that both libraries
  // give the same bytes.
  if (!canAllocate()) {
    std::set_new_handler([] { streams.endForWantOfMemory(); });
  }
  static const std::terminate_handler runtimeTerminate = std::set_terminate([] {
    if (std::current_exception() == nullptr) {
      streams.endForWantOfMemory();
    }
    runtimeTerminate();
  });
  if (const Request request = readArguments(argc, argv); request != Request::session) {
    writeOptionText(request);
    return streams.finish();
  }
  myApp doAll;
  char code = '\0';
  do {
    doAll.displayMenu();
    code = doAll.getInput();
    switch (code) {
      case 'i':
        doAll.insertItem();
        break;
      case 'd':
        doAll.deleteItem();
        break;
      case 'f':
        doAll.frontItem();
        break;
      case 'b':
        doAll.backwards();
        break;
      case 't':
        doAll.traverse();
        break;
      case 'q':
        break;
      default:
        cerr << "Invalid input - try again." << endl;
        break;
    }
    cout << endl;
    // Once standard input has ended or failed, no further command can come,
    // and once standard output has failed, nothing more can be shown: the
    // turn that met either was the last, as if it had been "q".
  } while (code != 'q' && cin.good() && cout.good());
  return streams.finish();
}
