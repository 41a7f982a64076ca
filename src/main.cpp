// SPDX-License-Identifier: MIT
//
// The entry point: runs the menu over the standard streams until "q" or the
// end of the input, and makes the exit status tell whether every read and
// write of the session succeeded.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <ios>
#include <iostream>
#include <streambuf>
#include <system_error>

#include "appImplement.h"

using std::cerr;
using std::cin;
using std::cout;
using std::endl;

namespace {

// Standard input, read straight from its descriptor. The library's buffer
// over C's stdin reports a failed read as the end of the input, and a session
// cut short by a broken input must not pass for one that ran to its end.
class DescriptorInput final : public std::streambuf {
 public:
  explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

  /// Why the failed read failed; empty while none has.
  [[nodiscard]] std::error_code error() const { return error_; }

 protected:
  // A failed read throws: the input stream that called turns an exception
  // from its buffer into badbit, which keeps it apart from eofbit, and stops
  // there. A number cut off by the failure is not taken for a whole one.
  // cppcheck-suppress unusedFunction ; called by the stream through its base
  int_type underflow() override {
    ssize_t got = 0;
    do {
      got = ::read(descriptor_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      error_.assign(errno, std::generic_category());
      throw std::system_error(error_, "read");
    }
    if (got == 0) {
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(buffer_.front());
  }

 private:
  int descriptor_;
  std::error_code error_;
  // As much as a pipe holds, so that a script is taken in few reads.
  static constexpr std::size_t bufferSize = 65536;
  std::array<char, bufferSize> buffer_{};
};

// Stands between an output stream and the buffer that the library gave it,
// and passes every call on as it came, so the bytes, their write calls and
// their flushes stay the library's own. It keeps why the first failed call
// failed, read from errno at once: any later call may change errno.
class WatchedOutput final : public std::streambuf {
 public:
  explicit WatchedOutput(std::streambuf& target) : target_(target) {}

  /// Why the first failed call failed; empty while none has.
  [[nodiscard]] std::error_code error() const { return error_; }

 protected:
  // cppcheck-suppress unusedFunction ; called by the stream through its base
  int_type overflow(int_type character) override {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
      return traits_type::not_eof(character);
    }
    errno = 0;
    const int_type put = target_.sputc(traits_type::to_char_type(character));
    if (traits_type::eq_int_type(put, traits_type::eof())) {
      noteFailure();
    }
    return put;
  }

  // cppcheck-suppress unusedFunction ; called by the stream through its base
  std::streamsize xsputn(const char_type* text, std::streamsize count) override {
    errno = 0;
    const std::streamsize put = target_.sputn(text, count);
    if (put != count) {
      noteFailure();
    }
    return put;
  }

  // cppcheck-suppress unusedFunction ; called by the stream through its base
  int sync() override {
    errno = 0;
    const int synced = target_.pubsync();
    if (synced != 0) {
      noteFailure();
    }
    return synced;
  }

 private:
  void noteFailure() {
    if (!error_) {
      error_.assign(errno, std::generic_category());
    }
  }

  std::streambuf& target_;
  std::error_code error_;
};

// Watches standard input and output for the life of the session. The
// library's own buffers go back before these die, since the library flushes
// the standard streams again after main returns.
class WatchedStreams {
 public:
  WatchedStreams()
      : output_(*cout.rdbuf()),
        libraryInput_(cin.rdbuf(&input_)),
        libraryOutput_(cout.rdbuf(&output_)) {}
  ~WatchedStreams() {
    cin.rdbuf(libraryInput_);
    cout.rdbuf(libraryOutput_);
  }
  WatchedStreams(const WatchedStreams&) = delete;
  WatchedStreams& operator=(const WatchedStreams&) = delete;
  WatchedStreams(WatchedStreams&&) = delete;
  WatchedStreams& operator=(WatchedStreams&&) = delete;

  /// Says on standard error what failed, if anything did, and gives the exit
  /// status: 0 only when no read or write failed, standard error's included.
  [[nodiscard]] int finish() const {
    int status = EXIT_SUCCESS;
    if (cout.bad()) {
      report("write", output_.error());
      status = EXIT_FAILURE;
    }
    if (cin.bad()) {
      report("read", input_.error());
      status = EXIT_FAILURE;
    }
    return cerr.fail() ? EXIT_FAILURE : status;
  }

 private:
  // A stream goes bad only through a failed call on its buffer, which keeps
  // the reason; EIO stands in for a failure that left errno unset.
  static void report(const char* what, std::error_code error) {
    if (!error) {
      error = std::make_error_code(std::errc::io_error);
    }
    cerr << "listmenu: " << what << " error: " << error.message() << endl;
  }

  DescriptorInput input_{STDIN_FILENO};
  WatchedOutput output_;
  std::streambuf* libraryInput_;
  std::streambuf* libraryOutput_;
};

}  // namespace

int main() {
  // The program does all its I/O through the C++ streams, so they need not
  // keep in step with C's stdio, which costs a stdio call, with its lock,
  // for every insertion. It has to come before the first read or write.
  // Standard input stays tied to standard output, so each prompt is still
  // flushed before the read that waits for its answer.
  std::ios::sync_with_stdio(false);
  const WatchedStreams streams;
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
