// SPDX-License-Identifier: MIT

#ifndef LISTMENU_TESTS_CAPTURE_H
#define LISTMENU_TESTS_CAPTURE_H

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace listmenu::test {

/// Takes the place of standard output and keeps what a reader would have
/// received at each flush, so that a test sees where `endl` (or a read from
/// the tied standard input) flushed and where a plain "\n" did not.
class FlushRecorder : public std::streambuf {
 public:
  std::vector<std::string> flushed;  // one entry per flush that carried text
  std::string pending;               // written since the last flush

  void clear() {
    flushed.clear();
    pending.clear();
  }

  /// Everything written, flushed or not.
  [[nodiscard]] std::string text() const {
    std::string all;
    for (const auto& chunk : flushed) {
      all += chunk;
    }
    return all + pending;
  }

 protected:
  int_type overflow(int_type ch) override {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      pending.push_back(traits_type::to_char_type(ch));
    }
    return traits_type::not_eof(ch);
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending.append(text, static_cast<std::size_t>(count));
    return count;
  }

  int sync() override {
    if (!pending.empty()) {
      flushed.push_back(pending);
      pending.clear();
    }
    return 0;
  }
};

/// For its lifetime, standard output goes to `output`, standard error to
/// `errors`, and standard input comes from `input`. Standard input stays tied
/// to standard output, so reads flush the recorder just as they flush the
/// terminal.
class RedirectedStreams {
 public:
  explicit RedirectedStreams(const std::string& input = {})
      : input_(input),
        savedOut_(std::cout.rdbuf(&output)),
        savedErr_(std::cerr.rdbuf(&errors)),
        savedIn_(std::cin.rdbuf(input_.rdbuf())) {
    std::cin.clear();
  }
  ~RedirectedStreams() {
    std::cout.rdbuf(savedOut_);
    std::cerr.rdbuf(savedErr_);
    std::cin.rdbuf(savedIn_);
    std::cin.clear();
  }
  RedirectedStreams(const RedirectedStreams&) = delete;
  RedirectedStreams& operator=(const RedirectedStreams&) = delete;

  FlushRecorder output;
  FlushRecorder errors;

 private:
  std::istringstream input_;
  std::streambuf* savedOut_;
  std::streambuf* savedErr_;
  std::streambuf* savedIn_;
};

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_CAPTURE_H
