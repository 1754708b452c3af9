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

// The next name="value" of an instruction's text from `at` on: its name and its raw
// value (before decoding); false when the text holds no more, or stops being such
// pairs.
bool NextInstructionValue(std::string_view text, std::size_t& at, std::string_view& name,
                          std::string_view& raw);
// The UTF-8 a raw value stands for: the raw text itself when it holds no "%", else
// decoded into `storage`. A "%" without two hex digits after it stands for itself.
std::string_view DecodedInstructionValue(std::string_view raw, std::string& storage);

// Hands each name="value" of an instruction's text to `use`, the value decoded to
// the UTF-8 it was. The reading stops at the first thing that is not such a pair.
template <typename Use>
void ForEachInstructionValue(std::string_view text, Use&& use) {
  std::size_t at = 0;
  std::string_view name;
  std::string_view raw;
  std::string storage;
  while (NextInstructionValue(text, at, name, raw))
    use(name, DecodedInstructionValue(raw, storage));
}

}  // namespace koltra::xml
