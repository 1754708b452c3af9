// The texts of repeat pairs of the mesh records: their marks "<" and "X", either case.
#include "mesh/MeshRecord.h"

namespace koltra {

namespace {

bool IsRepeatLetter(char c) {
  return c == 'X' || c == 'x';
}

std::size_t FindRepeatLetter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsRepeatLetter(text[i])) return i;
  }
  return std::string_view::npos;
}

}  // namespace

bool MeshHasRepeatMark(std::string_view countText) {
  return countText.find('<') != std::string_view::npos;
}

std::string MeshCountWithoutMark(std::string_view countText) {
  std::string text(countText);
  std::size_t mark = text.find('<');
  if (mark != std::string::npos) text.erase(mark, 1);
  return text;
}

bool MeshHasRepeatLetter(std::string_view spacingText) {
  return FindRepeatLetter(spacingText) != std::string_view::npos;
}

std::string MeshSpacingWithoutMark(std::string_view spacingText) {
  std::string text(spacingText);
  std::size_t letter = FindRepeatLetter(text);
  if (letter == std::string::npos) return text;
  text.erase(letter, 1);
  // A reader that put "X" before a stored "x3" left "Xx3": the doubled letter goes too.
  std::size_t next = text.find_first_not_of(' ', letter);
  if (next != std::string::npos && IsRepeatLetter(text[next])) text.erase(next, 1);
  return text;
}

}  // namespace koltra
