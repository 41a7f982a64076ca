// SPDX-License-Identifier: MIT

#ifndef LISTMENU_TESTS_CAPTURE_H
#define LISTMENU_TESTS_CAPTURE_H

#include <algorithm>
#include <cstddef>
#include <ios>
#include <iostream>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace listmenu::test {

/// Takes the place of a standard stream and keeps what a reader would have
/// received at each flush, so that a test sees where `endl` (or a read from
/// the tied standard input) flushed and where a plain "\n" did not.
///
/// One with `room` takes that many bytes and refuses every byte past them,
/// as a full disk would; its text is reserved up front.
class FlushRecorder : public std::streambuf {
 public:
  explicit FlushRecorder(std::size_t room = std::numeric_limits<std::size_t>::max()) : room_(room) {
    if (room != std::numeric_limits<std::size_t>::max()) {
      text_.reserve(room);
    }
  }

  /// What each flush that carried text carried, in order.
  [[nodiscard]] std::vector<std::string> flushed() const {
    std::vector<std::string> chunks;
    std::size_t start = 0;
    for (const std::size_t end : flushEnds_) {
      chunks.push_back(text_.substr(start, end - start));
      start = end;
    }
    return chunks;
  }
  /// What was written since the last flush.
  [[nodiscard]] std::string pending() const {
    return text_.substr(flushEnds_.empty() ? 0 : flushEnds_.back());
  }
  /// Everything written, flushed or not.
  [[nodiscard]] std::string text() const { return text_; }
  /// Every flush, whether it carried text or not.
  [[nodiscard]] std::size_t flushes() const { return flushes_; }

  void clear() {
    text_.clear();
    flushEnds_.clear();
    flushes_ = 0;
  }

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
      return traits_type::not_eof(ch);
    }
    const char byte = traits_type::to_char_type(ch);
    return xsputn(&byte, 1) == 1 ? ch : traits_type::eof();
  }

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    const std::size_t taken = std::min(static_cast<std::size_t>(count), room_ - text_.size());
    text_.append(bytes, taken);
    return static_cast<std::streamsize>(taken);
  }

  int sync() override {
    ++flushes_;
    if (text_.size() != (flushEnds_.empty() ? 0 : flushEnds_.back())) {
      flushEnds_.push_back(text_.size());
    }
    return 0;
  }

 private:
  std::size_t room_;
  std::string text_;
  std::vector<std::size_t> flushEnds_;  // where text_ ended at each flush that carried text
  std::size_t flushes_ = 0;
};

/// For its lifetime, `stream` reads or writes through `buffer`; its own
/// buffer is put back however the scope ends, by an exception too.
class Rerouted {
 public:
  Rerouted(std::ios& stream, std::streambuf& buffer)
      : stream_(stream), saved_(stream.rdbuf(&buffer)) {}
  ~Rerouted() { stream_.rdbuf(saved_); }
  Rerouted(const Rerouted&) = delete;
  Rerouted& operator=(const Rerouted&) = delete;

 private:
  std::ios& stream_;
  std::streambuf* saved_;
};

/// For its lifetime, standard output goes to `output`, standard error to
/// `errors`, and standard input comes from `input`. Standard input stays tied
/// to standard output, so reads flush the recorder just as they flush the
/// terminal. Each stream's state is cleared as it gets its buffer and again
/// as it gets its own back.
class RedirectedStreams {
 public:
  explicit RedirectedStreams(const std::string& input = {}) : input_(input) {}

  FlushRecorder output;
  FlushRecorder errors;

 private:
  std::istringstream input_;
  Rerouted out_{std::cout, output};
  Rerouted err_{std::cerr, errors};
  Rerouted in_{std::cin, *input_.rdbuf()};
};

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_CAPTURE_H
