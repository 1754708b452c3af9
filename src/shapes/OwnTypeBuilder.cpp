// Building a user shape line by line: what each step allows, what "Ångra" takes back,
// and how the finished lines become the shape's item words.
#include "OwnTypeBuilder.h"

#include <array>
#include <cctype>

namespace koltra {
namespace {

// Indexed by the integer value of Step, so the order must stay that of the enum: ChooseName 0
// first, Direction 4 last.
constexpr std::array<std::string_view, 5> kPrompts = {
    "Välj typbeteckning",
    "Välj delmått (endast a eller x kan väljas nu)",
    "Välj efterföljande delmått",
    "Välj efterföljande vinkel/y eller OK om färdig",
    "Välj riktning (jfr senaste bock)",
};

// An arc shape is the whole of its three lines.
const std::vector<std::string> kArcLines = {"a", "x (u,b)", "c"};
// Suffixes a direction choice appends to a bend line; HasDirection and WordOfLine look only for
// the '=' and '<' in them, so those characters must stay.
constexpr std::string_view kSameSide = "-lika =";
constexpr std::string_view kOtherSide = "-motsatt <";

constexpr std::string_view kListFull = "Fler egna typer tillåts ej!";
constexpr std::string_view kNameTaken = "Typnamnet är redan använt!";
constexpr std::string_view kNotComplete = "Typen är inte färdig och kan inte sparas!";

// The memo letter of a part (7..13 -> a..g) or a bend (16..20 -> y, v, s, t, u).
char LetterOf(int choice) {
  // Parts map by offset, for example kChoiceA 7 to 'a' and kChoiceG 13 to 'g'. Bend letters are
  // not in alphabetical order, so they need the switch; any other choice, such as kChoiceX 15,
  // yields 0.
  if (choice >= OwnTypeBuilder::kChoiceA && choice <= OwnTypeBuilder::kChoiceG)
    return static_cast<char>('a' + (choice - OwnTypeBuilder::kChoiceA));
  switch (choice) {
    case OwnTypeBuilder::kChoiceY:
      return 'y';
    case OwnTypeBuilder::kChoiceV:
      return 'v';
    case OwnTypeBuilder::kChoiceS:
      return 's';
    case OwnTypeBuilder::kChoiceT:
      return 't';
    case OwnTypeBuilder::kChoiceU:
      return 'u';
    default:
      return 0;
  }
}

bool IsPartChoice(int choice) {
  return choice >= OwnTypeBuilder::kChoiceA && choice <= OwnTypeBuilder::kChoiceG;
}

bool IsBendChoice(int choice) {
  return choice >= OwnTypeBuilder::kChoiceY && choice <= OwnTypeBuilder::kChoiceU;
}

// A bend line has a direction once Choose has appended one of the two suffixes to it.
bool HasDirection(std::string_view line) {
  return line.find('=') != std::string_view::npos || line.find('<') != std::string_view::npos;
}

}  // namespace

void OwnTypeBuilder::Start(std::string_view name) {
  name_ = std::string(name);
  lines_.clear();
}

void OwnTypeBuilder::Reset() {
  name_.clear();
  lines_.clear();
}

bool OwnTypeBuilder::IsArcShape() const {
  return lines_ == kArcLines;
}

bool OwnTypeBuilder::IsPartLine(std::size_t index) const {
  const std::string& line = lines_[index];
  // Only a lone a..g counts as a part, so bend lines and the arc line "x (u,b)" all count as bends
  // in BendCount.
  return line.size() == 1 && line[0] >= 'a' && line[0] <= 'g';
}

int OwnTypeBuilder::BendCount() const {
  int bends = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (!IsPartLine(i)) ++bends;
  return bends;
}

// The step is worked out afresh from name_ and lines_ each time, so Choose and Undo keep no step
// state. For example, {"a","v"} gives NextPart because there is only one bend, while
// {"a","v","b","s"} gives Direction.
OwnTypeBuilder::Step OwnTypeBuilder::CurrentStep() const {
  if (!IsBuilding()) return Step::ChooseName;
  if (lines_.empty()) return Step::FirstPart;
  if (IsPartLine(lines_.size() - 1)) return Step::NextBend;
  // The first bend has no earlier bend to be compared with.
  if (!HasDirection(lines_.back()) && BendCount() > 1) return Step::Direction;
  return Step::NextPart;
}

std::string_view OwnTypeBuilder::Prompt() const {
  return kPrompts[static_cast<std::size_t>(CurrentStep())];
}

// a always; each later part once the part before it has been used.
bool OwnTypeBuilder::IsPartOpen(int choice) const {
  // For example, kChoiceC 9 looks for a line exactly "b" (LetterOf 8); a line such as "b-lika ="
  // would not match, but part lines are always bare letters.
  if (choice == kChoiceA) return true;
  const std::string before(1, LetterOf(choice - 1));
  for (const std::string& line : lines_)
    if (line == before) return true;
  return false;
}

bool OwnTypeBuilder::IsOpen(int choice) const {
  const Step step = CurrentStep();
  // Undo is checked before the step, so it is open at any step as long as there is a line to take
  // back.
  if (choice == kChoiceUndo) return !lines_.empty();
  switch (step) {
    case Step::ChooseName:
      return false;
    case Step::FirstPart:
      return choice == kChoiceA || choice == kChoiceX;
    case Step::NextPart:
      return IsPartChoice(choice) && IsPartOpen(choice);
    case Step::NextBend:
      if (choice == kChoiceOk) return true;
      // A bend needs room for the part after it.
      return IsBendChoice(choice) && !IsArcShape() &&
             lines_.size() + 2 <= static_cast<std::size_t>(OwnType::kMaxItems);
    case Step::Direction:
      return choice == kChoiceSame || choice == kChoiceOpposite;
  }
  return false;
}

bool OwnTypeBuilder::Choose(int choice) {
  // Undo and OK are refused here even when open; callers use Undo() and Accept() for those.
  if (choice == kChoiceUndo || choice == kChoiceOk || !IsOpen(choice)) return false;
  if (choice == kChoiceX) {
    // X is open only at FirstPart, where lines_ is empty, so the memo becomes exactly the arc
    // shape, which then stands at NextBend with only OK open.
    lines_ = kArcLines;
  } else if (choice == kChoiceSame) {
    // The suffix goes onto the last line, which is the bend just chosen at the Direction step.
    lines_.back() += kSameSide;
  } else if (choice == kChoiceOpposite) {
    lines_.back() += kOtherSide;
  } else {
    lines_.emplace_back(1, LetterOf(choice));
  }
  return true;
}

bool OwnTypeBuilder::Undo() {
  if (lines_.empty()) return false;
  // The three arc lines come from a single choice, so they go back together, returning to
  // FirstPart.
  if (IsArcShape()) {
    lines_.clear();
  } else {
    lines_.pop_back();
  }
  return true;
}

// For example, "a" gives A, "x (u,b)" gives X, "v-motsatt <" gives VM, "s-lika =" gives SL, and a
// lone "y" gives YL.
std::string OwnTypeBuilder::WordOfLine(std::string_view line) {
  if (line.empty()) return {};
  std::string word(1, static_cast<char>(std::toupper(static_cast<unsigned char>(line[0]))));
  // A line with "=" takes an L, one with "<" an M; a lone bend letter is the first
  // bend, which takes no direction, and takes an L too.
  const bool firstBend =
      line.size() == 1 && std::string_view("VSTUY").find(word[0]) != std::string_view::npos;
  if (line.find('=') != std::string_view::npos || firstBend) {
    word += 'L';
  } else if (line.find('<') != std::string_view::npos) {
    word += 'M';
  }
  return word;
}

std::vector<std::string> OwnTypeBuilder::Words() const {
  std::vector<std::string> words;
  words.reserve(lines_.size());
  for (const std::string& line : lines_) words.push_back(WordOfLine(line));
  return words;
}

// This is the reverse of WordOfLine. For example, items A, VL, B, SL, C give the lines "a", "v",
// "b", "s-lika =", "c". Any two-letter item clears firstBend, including one ending in M.
std::vector<std::string> OwnTypeBuilder::LinesOf(const OwnType& type) {
  std::vector<std::string> lines;
  bool firstBend = true;
  for (const std::string& item : type.Items) {
    if (item.empty()) continue;
    if (item == "X") {
      lines.emplace_back("x (u,b)");
      continue;
    }
    std::string line(1, static_cast<char>(std::tolower(static_cast<unsigned char>(item[0]))));
    if (item.size() == 2) {
      // A first bend to the same side reads as it was chosen: without a direction.
      if (item[1] == 'M') {
        line += kOtherSide;
      } else if (!firstBend) {
        line += kSameSide;
      }
      firstBend = false;
    }
    lines.push_back(line);
  }
  return lines;
}

// On refusal the cause is found by checking again: a full list first, then a name that is not an
// own code or is already present; otherwise the shape counts as incomplete. Reset runs only on
// success.
bool OwnTypeBuilder::Accept(OwnTypeList& list, std::string& message) {
  message.clear();
  if (list.Add(name_, Words())) {
    Reset();
    return true;
  }
  int position = 0;
  if (list.Count() >= OwnTypeList::kMaxTypes) {
    message = kListFull;
  } else if (!OwnTypeList::IsOwnCode(name_) || list.Find(name_, position)) {
    message = kNameTaken;
  } else {
    message = kNotComplete;
  }
  return false;
}

std::vector<std::string> OwnTypeBuilder::OfferedNames(const OwnTypeList& list) {
  std::vector<std::string> names;
  // The letters B..T give the 19 names AB..AT; AL is always skipped, whatever the list holds.
  for (char letter = 'B'; letter <= 'T'; ++letter) {
    const std::string name{'A', letter};
    int position = 0;
    if (name != "AL" && !list.Find(name, position)) names.push_back(name);
  }
  return names;
}

// Every measure field a shape can use (a..g, x, y, v, s, t, u, R) gets a fixed sample value, so
// the preview can draw any built shape; the type field comes from the argument.
ScheduleRow OwnTypeBuilder::PreviewRow(std::string_view name) {
  struct Value {
    int field;
    std::string_view text;
  };
  static constexpr std::array<Value, 19> kValues = {{
      {kFieldStlSort, "K500C-T"},
      {kFieldDim, "12"},
      {kFieldLength, "2000"},
      {kFieldEnd1, "L"},
      {kFieldA, "800"},
      {kFieldB, "750"},
      {kFieldC, "700"},
      {kFieldD, "650"},
      {kFieldE, "600"},
      {kFieldF, "550"},
      {kFieldG, "500"},
      {kFieldEnd2, "L"},
      {kFieldX, "450"},
      {kFieldY, "300"},
      {kFieldV, "30"},
      {kFieldS, "60"},
      {kFieldT, "90"},
      {kFieldU, "120"},
      {kFieldR, "24"},
  }};
  ScheduleRow row;
  for (const Value& value : kValues) SetRowField(row, value.field, value.text);
  SetRowField(row, kFieldType, name);
  return row;
}

}  // namespace koltra
