// The fields of a page head by index.
#include "core/PageHead.h"

#include <array>
#include <cstddef>

namespace koltra {

namespace {

// Maps an index to its head member in stored order and hands it to fn; as a template, one switch
// serves const and mutable heads alike. Every index outside 0..18, not only 19, reaches
// PageRevision, so callers check ValidHead first.
template <typename Head, typename Fn>
auto WithHeadField(Head& head, int index, Fn&& fn) {
  switch (index) {
    case 0:
      return fn(head.HeadText1);
    case 1:
      return fn(head.HeadText2);
    case 2:
      return fn(head.HeadText3);
    case 3:
      return fn(head.HeadText4);
    case 4:
      return fn(head.ObjectRow1);
    case 5:
      return fn(head.ObjectRow2);
    case 6:
      return fn(head.ObjectRow3);
    case 7:
      return fn(head.ObjectRow4);
    case 8:
      return fn(head.Date);
    case 9:
      return fn(head.DateRev);
    case 10:
      return fn(head.ProjectNo);
    case 11:
      return fn(head.Colour1);
    case 12:
      return fn(head.Colour2);
    case 13:
      return fn(head.DesignedBy);
    case 14:
      return fn(head.CheckedBy);
    case 15:
      return fn(head.Drawing);
    case 16:
      return fn(head.TypePage);
    case 17:
      return fn(head.FortNo);
    case 18:
      return fn(head.HeadSpare);
    default:
      return fn(head.PageRevision);
  }
}

// Same order as the switch in WithHeadField, so one index names and selects the same field.
constexpr std::array<std::string_view, kHeadFieldCount> kHeadFieldNames = {
    "HeadText1",  "HeadText2", "HeadText3", "HeadText4", "ObjectRow1", "ObjectRow2",  "ObjectRow3",
    "ObjectRow4", "Date",      "DateRev",   "ProjectNo", "Colour1",    "Colour2",     "DesignedBy",
    "CheckedBy",  "Drawing",   "TypePage",  "FortNo",    "HeadSpare",  "PageRevision"};

bool ValidHead(int index) {
  return index >= 0 && index < kHeadFieldCount;
}

}  // namespace

std::string_view HeadFieldText(const PageHead& head, int index) {
  if (!ValidHead(index)) return {};
  return WithHeadField(head, index, [](const auto& field) { return field.view(); });
}

void SetHeadField(PageHead& head, int index, std::string_view text) {
  if (!ValidHead(index)) return;
  // assign cuts the text to the field's capacity, 40 or 15 bytes.
  WithHeadField(head, index, [text](auto& field) { field.assign(text); });
}

std::string_view HeadFieldName(int index) {
  return ValidHead(index) ? kHeadFieldNames[static_cast<std::size_t>(index)] : std::string_view();
}

// Indexes 0..7 are the 40-byte head and object lines, 8..19 the 15-byte fields, matching the
// FixedText sizes in PageHead; any other index gives 0.
int HeadFieldCapacity(int index) {
  return index >= 0 && index < 8 ? 40 : (ValidHead(index) ? 15 : 0);
}

}  // namespace koltra
