// Named values inside a processing instruction, written as attributes look
// (name="value") so that a person reading the file sees what they are. Readers and
// validators of the format pass instructions over, so values of ours may travel
// there. An instruction's text is taken as it stands (no entities) and may hold
// neither "?>" nor the control characters XML 1.0 has no room for: a value is
// written as UTF-8 with "%" and two hex digits in place of each byte that could not
// stand there ("%", the quote, ">" and every control character; tab and line
// breaks too, which a reader would otherwise turn into other blanks).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace koltra::xml {

class InstructionValues {
 public:
  void Add(std::string_view name, std::string_view utf8);
  void Add(std::string_view name, std::int64_t value);
  // A Windows-1252 field, converted to UTF-8.
  void AddField(std::string_view name, std::string_view cp1252);

  bool empty() const { return text_.empty(); }
  // The instruction's text: the values separated by blanks.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Hands each name="value" of an instruction's text to `use`, the value decoded to
// the UTF-8 it was. A "%" without two hex digits after it stands for itself; the
// reading stops at the first thing that is not such a pair.
void ForEachInstructionValue(
    std::string_view text,
    const std::function<void(std::string_view name, std::string_view utf8)>& use);

}  // namespace koltra::xml
