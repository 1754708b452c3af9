// BF2D records of the BVBS exchange format for bending machines: the record text with
// its field lookup (Bf2dRecord), the writer that appends blocks and the check sum (Bf2dWriter)
// and the reader that walks the items of the geometry block (Bf2dReader).
//
// A record is one line: "BF2D@", the header block "H" with fields such as "l1470@",
// the geometry block "G" with items "l..@", "w..@", "r..@", the check-sum block
// "C" + two digits + "@", and CR LF. Positions are 0-based; -1 means absent.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

// The header fields, as texts. Only l, n, e, d, g, s are written unless extended mode
// is on; an empty field still writes its letter and "@".
struct Bf2dHeader {
  std::string j;  // project
  std::string r;  // drawing
  std::string i;  // index
  std::string p;  // mark
  std::string l;  // cut length, mm
  std::string n;  // number of bars
  std::string e;  // weight, kg
  std::string d;  // bar diameter, mm
  std::string g;  // steel grade
  std::string s;  // mandrel diameter, mm
  std::string m;
  std::string b;
  std::string v;
};

// Item kinds of the geometry block: the index of the letter in "lrwxyzgn".
enum BF2DItemKind : int {
  kItemLength = 0,  // l: a straight part
  kItemRadius = 1,  // r: radius of the next bend when it differs from the mandrel radius
  kItemAngle = 2,   // w: a bend, signed by its side
  kItemX = 3,
  kItemY = 4,
  kItemZ = 5,
  kItemG = 6,
  kItemN = 7,
};
inline constexpr std::string_view kBF2DItemLetters = "lrwxyzgn";

// One item of the geometry block: its kind (BF2DItemKind) and value.
struct Bf2dItem {
  int kind;
  double value;
  bool operator==(const Bf2dItem&) const = default;
};

class Bf2dRecord {
 public:
  static constexpr std::string_view InvalidText = "Ogiltig typ";
  static constexpr int kNotFound = -1;

  virtual ~Bf2dRecord() = default;

  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Text() const { return text_; }

  bool ExtendedMode = false;  // also j, r, i, p and m, b, v in the header
  bool AllowStraight = true;  // code A may be written

  // The position of the block letter that follows an "@", searching from the fifth character.
  int FindBlock(char letter) const;
  // The value of the field `letter` of `block` (its letter follows "@", or the block
  // letter itself) at or after position `from`, up to the next "@"; empty if absent.
  std::string FieldText(char block, char letter, int from = 0) const;
  // The value converted; 0 when empty or not a number.
  double FieldFloat(char block, char letter, int from = 0) const;
  int FieldInt(char block, char letter, int from = 0) const;

  double BarDiameter() const { return FieldFloat('H', 'd'); }
  double MandrelRadius() const { return FieldFloat('H', 's') / 2.0; }
  int CutLength() const { return FieldInt('H', 'l'); }

 protected:
  std::string_view FieldView(char block, char letter, int from) const;
  // The end of the block starting at `blockPos`: the "@" that is followed by the next
  // block letter, or the end of the text.
  int BlockEnd(int blockPos) const;

  std::string text_;
};

// Reads a BF2D number ("." or "," as decimal separator); 0 when empty or not a number.
double BF2DNumber(std::string_view text);
// Writes a BF2D number: integers plainly, otherwise up to 7 significant digits and at
// most 4 decimals, "." as separator, never an exponent.
std::string FormatBF2DNumber(double value);
// The same into `buffer` (at least 32 characters); returns the number of characters.
std::size_t FormatBF2DNumber(double value, char* buffer);
// The value a reader gets back from the number as FormatBF2DNumber writes it.
double AsWrittenBF2DNumber(double value);

class Bf2dWriter : public Bf2dRecord {
 public:
  virtual std::string GetText() const { return text_; }
  // Appends the header block "H" and its fields.
  virtual void WriteHeader(const Bf2dHeader& header);

  // Appends `letter` and `value`, and "@" when `withSeparator`.
  void Append(char letter, std::string_view value, bool withSeparator);
  // Appends `letter`, the number as FormatBF2DNumber writes it, and "@".
  void AppendNumber(char letter, double value);
  // "C" + the two check digits of the text so far + "@": 96 - ((S + 67) mod 32), S the
  // sum of the byte values from "BF2D" to the end of the text.
  std::string CheckSumBlock() const;
  static std::string LineEnd() { return "\r\n"; }
};

// Walks the items of the geometry block in order.
class Bf2dReader : public Bf2dRecord {
 public:
  // The first item: its kind (BF2DItemKind) and value. False when the record has no
  // geometry block or the block is empty.
  bool FirstItem(int& kind, double& value);
  bool NextItem(int& kind, double& value);

 private:
  int cursor_ = kNotFound;
  int blockPos_ = kNotFound;
};

}  // namespace koltra
