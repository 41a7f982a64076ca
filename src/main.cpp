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
#include <iostream>
#include <streambuf>
#include <string_view>
#include <system_error>

#include "appImplement.h"

using std::cerr;
using std::cin;
using std::cout;
using std::endl;

namespace {

// Standard input, read straight from its descriptor. The library's buffer
// over C's stdin takes a failed read for the end of the input, and a session
// cut short by a broken input must not pass for one that ran to its end; a
// buffer of the program's own also keeps why the read failed.
class DescriptorInput final : public std::streambuf {
 public:
  /// Why the failed read failed; empty while none has.
  [[nodiscard]] std::error_code error() const { return error_; }

 protected:
  // A failed read throws: the input stream that called turns an exception
  // from its buffer into badbit, which keeps it apart from eofbit, and stops
  // there. A number cut off by the failure is not taken for a whole one.
  int_type underflow() override {
    ssize_t got = 0;
    do {
      got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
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
  std::error_code error_;
  // As much as a pipe holds, so that a script is taken in few reads.
  static constexpr std::size_t bufferSize = 65536;
  std::array<char, bufferSize> buffer_{};
};

// Standard output, written straight to its descriptor: one write(2) for
// each flush, continued after a short write and retried after a signal.
// The first failure keeps its errno and is the last write: the buffer then
// takes nothing more, and what it holds is dropped, at exit too.
class DescriptorOutput final : public std::streambuf {
 public:
  DescriptorOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  /// Why the failed write failed; empty while none has.
  [[nodiscard]] std::error_code error() const { return error_; }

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

  int sync() override { return drain() ? 0 : -1; }

 private:
  bool drain() {
    std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    while (!error_ && !pending.empty()) {
      const ssize_t put = ::write(STDOUT_FILENO, pending.data(), pending.size());
      if (put > 0) {
        pending.remove_prefix(static_cast<std::size_t>(put));
      } else if (put == 0) {
        error_ = std::make_error_code(std::errc::io_error);
      } else if (errno != EINTR) {
        error_.assign(errno, std::generic_category());
      }
    }
    if (error_) {
      setp(nullptr, nullptr);
      return false;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  std::error_code error_;
  // More than a turn writes between two flushes, so that each flush is
  // one write.
  static constexpr std::size_t bufferSize = 8192;
  std::array<char, bufferSize> buffer_{};
};

// Gives standard input and output the program's buffers for the session,
// and the library's back before these are destroyed: the library flushes
// the standard streams again at exit. Only the buffers change: standard
// input stays tied to standard output, so each prompt is flushed by the
// read that waits for its answer.
class WatchedStreams {
 public:
  WatchedStreams() : libraryInput_(cin.rdbuf(&input_)), libraryOutput_(cout.rdbuf(&output_)) {}
  ~WatchedStreams() {
    cin.rdbuf(libraryInput_);
    cout.rdbuf(libraryOutput_);
  }
  WatchedStreams(const WatchedStreams&) = delete;
  WatchedStreams& operator=(const WatchedStreams&) = delete;
  WatchedStreams(WatchedStreams&&) = delete;
  WatchedStreams& operator=(WatchedStreams&&) = delete;

  /// Writes out what standard output still holds, says on standard error
  /// what failed, if anything did, and gives the exit status: 0 only when
  /// no read or write failed, standard error's included.
  [[nodiscard]] int finish() const {
    int status = EXIT_SUCCESS;
    if (!cout.flush()) {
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
  // the reason; EIO stands in for one that left none.
  static void report(const char* what, std::error_code error) {
    if (!error) {
      error = std::make_error_code(std::errc::io_error);
    }
    cerr << "listmenu: " << what << " error: " << error.message() << endl;
  }

  DescriptorInput input_;
  DescriptorOutput output_;
  std::streambuf* libraryInput_;
  std::streambuf* libraryOutput_;
};

}  // namespace

int main() {
  // In static storage, not in this frame, so that a session needs no more
  // stack than its commands; it is destroyed at exit, before the library's
  // last flush of the standard streams.
  static const WatchedStreams streams;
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
