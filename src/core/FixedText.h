// A single-byte text of fixed capacity: values longer than N are cut when stored.
// Row and page fields are kept this way, as Windows-1252 bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace koltra {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kCapacity = N;

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit by design
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  FixedText& operator=(const std::string& text) { return *this = std::string_view(text); }
  FixedText& operator=(const char* text) { return *this = std::string_view(text); }

  void assign(std::string_view text) {
    length_ = static_cast<unsigned char>(std::min(text.size(), N));
    std::copy_n(text.data(), length_, data_);
  }
  void clear() { length_ = 0; }

  std::string_view view() const { return {data_, length_}; }
  operator std::string_view() const { return view(); }  // NOLINT: implicit by design
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  static constexpr std::size_t capacity() { return N; }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  static_assert(N < 256, "capacity must fit the length byte");
  char data_[N] = {};
  unsigned char length_ = 0;
};

}  // namespace koltra
