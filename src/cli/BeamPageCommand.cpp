// Reading the options of `koltra-cli autospec`.
#include "BeamPageCommand.h"

#include <charconv>

#include "core/Encoding.h"

namespace koltra::cli {
namespace {

constexpr InputRange kTemplateNumbers{1, 2, 1};

// A whole number within the range, nothing else.
bool ReadWhole(const std::string& text, const InputRange& range, int& value) {
  const char* end = text.data() + text.size();
  // from_chars takes no '+' and no blanks, so "+5" and " 5" fail, as does a number beyond the
  // range of int.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && range.Contains(value);
}

bool ReadNumberOption(const std::optional<std::string>& text, const char* option,
                      const InputRange& range, int& value, std::string& problem) {
  if (!text) {
    // A missing option gives, for example, "autospec behöver --beams".
    problem = std::string("autospec behöver ") + option;
    return false;
  }
  if (ReadWhole(*text, range, value)) return true;
  // The message quotes the range's ends and the text exactly as it was given.
  problem = std::string(option) + " ska vara ett heltal från " + std::to_string(range.Min) +
            " till " + std::to_string(range.Max) + ", inte \"" + *text + "\"";
  return false;
}

bool ReadTextOption(const std::optional<std::string>& text, const char* option, std::string& value,
                    std::string& problem) {
  if (!text) {
    problem = std::string("autospec behöver ") + option;
    return false;
  }
  // Nothing is checked beyond the conversion, so any text is accepted.
  value = Utf8ToCp1252(*text);
  return true;
}

}  // namespace

bool ReadBeamBatch(const BeamOptionTexts& texts, BeamBatch& batch, std::string& problem) {
  // The options are read in this order and the first failure stops the chain. `problem` then names
  // only that option, and the fields read before it are already set in `batch`.
  return ReadNumberOption(texts.templateNumber, "--template", kTemplateNumbers,
                          batch.TemplateNumber, problem) &&
         ReadNumberOption(texts.beams, "--beams", kBeamCountRange, batch.Beams, problem) &&
         ReadNumberOption(texts.length, "--length", kBeamLengthRange, batch.Length, problem) &&
         ReadTextOption(texts.fortNo, "--fortno", batch.FortNo, problem) &&
         ReadTextOption(texts.mark, "--mark", batch.Mark, problem);
}

}  // namespace koltra::cli
