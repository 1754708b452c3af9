// The user-defined shapes of a document: building a definition item by item, its
// outline for the shape engine, the open columns of its rows, and the requirement rows
// that the engine reads for the codes AB .. AT.
#include "OwnTypeList.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "ShapeCatalogue.h"
#include "core/CommaText.h"
#include "core/ScheduleRecords.h"

namespace koltra {
namespace {

constexpr int kLeadNumber = 3;

struct ItemWord {
  std::string_view word;
  int token;
};

// The item words with their tokens. "M" words turn against the previous bend. "X"
// (the arc of an arc shape) stands where a bend stands, between two parts.
constexpr std::array<ItemWord, 7> kPartWords = {{
    {"A", kTokA},
    {"B", kTokB},
    {"C", kTokC},
    {"D", kTokD},
    {"E", kTokE},
    {"F", kTokF},
    {"G", kTokG},
}};
constexpr std::array<ItemWord, 11> kBendWords = {{
    {"VL", kTokV},
    {"VM", -kTokV},
    {"SL", kTokS},
    {"SM", -kTokS},
    {"TL", kTokT},
    {"TM", -kTokT},
    {"UL", kTokU},
    {"UM", -kTokU},
    {"YL", kTokBend180},
    {"YM", -kTokBend180},
    {"X", kTokX},
}};

// The token of a part word, 0 when the word is none.
int PartToken(std::string_view word) {
  for (const ItemWord& part : kPartWords) {
    if (part.word == word) return part.token;
  }
  return 0;
}

// The token of a bend word (negative for an "M" word), 0 when the word is none.
int BendToken(std::string_view word) {
  for (const ItemWord& bend : kBendWords) {
    if (bend.word == word) return bend.token;
  }
  return 0;
}

// The code of user number 31..49: "AB" .. "AT".
std::string UserCodeName(int no) {
  return std::string{'A', static_cast<char>('B' + (no - kShapeFirstUser))};
}

// "ABA" and "AB " stand for AB.
std::string_view BaseName(std::string_view name) {
  if (name.size() == 3 && (name[2] == 'A' || name[2] == ' ')) name.remove_suffix(1);
  return name;
}

// Schedule columns a user code's definition decides on; the others follow fixed rules.
enum Column : int {
  kColLength = 8,
  kColB = 11,
  kColG = 16,
  kColX = 18,
  kColY = 19,
  kColV = 20,
  kColS = 21,
  kColT = 22,
  kColU = 23,
  kColR = 24,
};

// The column rules of a user code before the variant rule.
bool DefinitionOpensColumn(const OwnType& type, int column) {
  if (column == kColLength) return false;
  if (column >= kColB && column <= kColG) {
    return type.Contains(kPartWords[static_cast<std::size_t>(column - kColB + 1)].word);
  }
  switch (column) {
    case kColX:
      return type.Contains("X");
    case kColY:
      return type.Contains("YL") || type.Contains("YM");
    case kColV:
    case kColR:
      return type.Contains("VL") || type.Contains("VM");
    case kColS:
      return type.Contains("SL") || type.Contains("SM");
    case kColT:
      return type.Contains("TL") || type.Contains("TM");
    case kColU:
      return type.Contains("X") || type.Contains("UL") || type.Contains("UM");
    default:
      return true;  // 2..7, Ände 1, a, Ände 2, Konstr del, Rev
  }
}

// Ä1 and a count once; every measure of the outline after its first part adds one
// to its entry, and a 180 degree bend adds one to y.
RequirementRow RequirementsOf(const OwnType& type) {
  RequirementRow row{};
  row[kTokStart] = 1;
  row[kTokA] = 1;
  TokenArray tokens;
  type.ToTokens(tokens);
  // Entry 3 holds the first part, the one that a already stands for.
  for (std::size_t entry = 4; entry < tokens.size() && tokens[entry] != 0; ++entry) {
    int token = std::abs(tokens[entry]);
    if (token >= kTokA && token <= kTokBend90) {
      ++row[static_cast<std::size_t>(token)];
    } else if (token == kTokBend180) {
      ++row[kTokY];
    }
  }
  return row;
}

}  // namespace

// --- OwnType ---

void OwnType::Clear() {
  Items.clear();
}

bool OwnType::AddItem(std::string_view word) {
  if (Count() >= kMaxItems) return false;
  bool expectsPart = Items.empty() || BendToken(Items.back()) != 0;
  bool accepted = expectsPart ? PartToken(word) != 0 : BendToken(word) != 0;
  if (accepted) Items.emplace_back(word);
  return accepted;
}

bool OwnType::IsComplete() const {
  return Count() > 2 && PartToken(Items.back()) != 0;
}

void OwnType::ToTokens(TokenArray& tokens) const {
  tokens.fill(0);
  tokens[1] = kLeadNumber;
  tokens[2] = kTokStart;
  std::size_t entry = 3;
  int direction = 1;
  for (const std::string& item : Items) {
    if (entry + 1 >= tokens.size()) break;  // room is kept for the end token
    int part = PartToken(item);
    if (part != 0) {
      tokens[entry++] = part;
      continue;
    }
    int bend = BendToken(item);
    tokens[entry++] = bend * direction;
    if (bend < 0) direction = -direction;
  }
  tokens[entry] = kTokEnd * direction;
}

std::string OwnType::ItemsText() const {
  return JoinCommaText(Items);
}

bool OwnType::Contains(std::string_view word) const {
  return std::find(Items.begin(), Items.end(), word) != Items.end();
}

// --- OwnTypeList ---

bool OwnTypeList::Find(std::string_view name, int& position) const {
  std::string_view base = BaseName(name);
  for (std::size_t i = 0; i < types_.size(); ++i) {
    if (types_[i]->Name == base) {
      position = static_cast<int>(i) + 1;
      return true;
    }
  }
  return false;
}

const OwnType* OwnTypeList::FindType(std::string_view name) const {
  int position = 0;
  return Find(name, position) ? &Item(position) : nullptr;
}

bool OwnTypeList::IsOwnCode(std::string_view name) {
  return name.size() == 2 && name[0] == 'A' && name[1] >= 'B' && name[1] <= 'T';
}

bool OwnTypeList::Add(std::string_view name, const std::vector<std::string>& words) {
  int position = 0;
  if (Count() >= kMaxTypes || !IsOwnCode(name) || Find(name, position) || words.size() <= 2)
    return false;
  auto type = std::make_unique<OwnType>();
  type->Name = std::string(name);
  // A word out of turn is left out; what remains must still be a whole shape.
  for (const std::string& word : words) type->AddItem(word);
  if (!type->IsComplete()) return false;
  types_.push_back(std::move(type));
  return true;
}

bool OwnTypeList::AddType(std::string_view name, const OwnType& type) {
  return Add(name, type.Items);
}

bool OwnTypeList::Delete(std::string_view name) {
  int position = 0;
  if (!Find(name, position)) return false;
  types_.erase(types_.begin() + (position - 1));
  return true;
}

bool OwnTypeList::Names(std::string& text) const {
  std::vector<std::string> names;
  names.reserve(types_.size());
  for (const auto& type : types_) names.push_back(type->Name);
  std::sort(names.begin(), names.end());
  text = JoinCommaText(names);
  return !names.empty();
}

bool OwnTypeList::ItemsText(std::string_view name, std::string& text) const {
  const OwnType* type = FindType(name);
  if (type == nullptr) return false;
  text = type->ItemsText();
  return true;
}

bool OwnTypeList::Tokens(int no, TokenArray& tokens) const {
  tokens.fill(0);
  no %= 100;
  if (!IsUserShape(no)) return false;
  const OwnType* type = FindType(UserCodeName(no));
  if (type == nullptr) return false;
  type->ToTokens(tokens);
  return true;
}

bool OwnTypeList::ColumnUsed(std::string_view name, int column) const {
  bool variant = name.size() == 3 && name[2] == 'A';
  const OwnType* type = FindType(name);
  if (type == nullptr || column < 2 || column > kRowFieldCount) return true;
  if (DefinitionOpensColumn(*type, column)) return true;
  if (!variant || column < kColB) return false;
  // A variant keeps the first two columns from b on that its definition closes.
  int closedBefore = 0;
  for (int earlier = kColB; earlier < column; ++earlier) {
    if (!DefinitionOpensColumn(*type, earlier)) ++closedBefore;
  }
  return closedBefore < 2;
}

// --- requirement rows ---

void RefreshRequirements(const OwnTypeList* list) {
  SetActiveOwnTypes(list);
  ResetUserRequirements();
  if (list == nullptr) return;
  for (int i = 1; i <= list->Count(); ++i) {
    const OwnType& type = list->Item(i);
    int no = ShapeCodeNo(type.Name) % 100;
    SetUserRequirements(no, RequirementsOf(type));
  }
}

OwnTypeList::~OwnTypeList() {
  if (ActiveOwnTypes() == this) RefreshRequirements(nullptr);
}

}  // namespace koltra
