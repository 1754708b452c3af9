// A user shape as it is built step by step in the window "Egendefinierad typ": the
// lines of its "Info" memo, which choices are open at each step, the prompt of the step,
// and the item words the lines stand for when the shape is accepted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "shapes/OwnTypeList.h"

namespace koltra {

class OwnTypeBuilder {
 public:
  // The choices, numbered as the window's buttons: the parts a..g and x, y and the
  // angles by their measure token, then the directions and the editing buttons.
  enum Choice : int {
    kChoiceA = 7,
    kChoiceG = 13,
    kChoiceX = 15,
    kChoiceY = 16,
    kChoiceV = 17,
    kChoiceS = 18,
    kChoiceT = 19,
    kChoiceU = 20,
    kChoiceSame = 101,      // "L": bend to the same side as the previous bend
    kChoiceOpposite = 102,  // "M": bend to the other side
    kChoiceUndo = 201,      // "Ångra"
    kChoiceOk = 202,        // "OK"
  };

  // The steps, numbered as their prompts.
  enum class Step : int {
    ChooseName = 0,  // no shape is being built
    FirstPart = 1,
    NextPart = 2,   // after a bend
    NextBend = 3,   // after a part: a bend, y or OK
    Direction = 4,  // after a bend that follows another bend
  };

  // Begins a new shape under `name`, forgetting one in progress.
  void Start(std::string_view name);
  // Forgets the shape in progress.
  void Reset();

  const std::string& Name() const { return name_; }
  bool IsBuilding() const { return !name_.empty(); }
  const std::vector<std::string>& Lines() const { return lines_; }

  Step CurrentStep() const;
  // The prompt of the current step (UTF-8).
  std::string_view Prompt() const;
  // Whether choice `choice` is open now.
  bool IsOpen(int choice) const;
  // A part, x, y, an angle or a direction: adds or completes a memo line. False, and
  // nothing changes, when the choice is not open.
  bool Choose(int choice);
  // "Ångra": takes back the last memo line (a whole bend with its direction; the three
  // lines of an arc shape together). False when there is nothing to take back.
  bool Undo();

  // The item words of the memo lines ("a" -> A, "v-motsatt <" -> VM, "x (u,b)" -> X).
  std::vector<std::string> Words() const;
  static std::string WordOfLine(std::string_view line);
  // The memo lines that show a stored shape.
  static std::vector<std::string> LinesOf(const OwnType& type);

  // "OK": adds the shape to `list` under its name and ends the building. On refusal
  // the shape stays in progress and `message` (UTF-8) says why.
  bool Accept(OwnTypeList& list, std::string& message);

  // The names "Ny" offers: AB .. AT without those in `list` and without AL.
  static std::vector<std::string> OfferedNames(const OwnTypeList& list);
  // The row the preview draws a shape with.
  static ScheduleRow PreviewRow(std::string_view name);

 private:
  bool IsArcShape() const;
  bool IsPartLine(std::size_t index) const;
  int BendCount() const;
  bool IsPartOpen(int choice) const;

  std::string name_;
  std::vector<std::string> lines_;
};

}  // namespace koltra
