// Reading a schedule page back from its own elements, and the quick test of the
// pages for which that is not needed.
#include "XmlReadBack.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "core/CommonBarGlobals.h"
#include "core/FortPageGlobals.h"
#include "document/RowClassifier.h"
#include "document/XmlNodes.h"
#include "document/XmlReader.h"
#include "document/XmlTextWriter.h"
#include "document/XmlWriter.h"

namespace koltra::xml {
namespace {

// The quick test below answers for what the writer and the reader do today; what it
// does not know for sure it leaves to reading back.

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A count as the reader makes one: digits without a leading zero, above 0.
bool IsPlainCount(std::string_view text) {
  return IsDigits(text) && text.front() != '0' && text.size() <= 9;
}

// Kinds the writer puts in a B2aBar and the classifier gives again from the fields
// alone, whatever kind the row had before.
bool IsPlainKind(std::int32_t kind) {
  return kind == kKindEmpty || kind == kKindLengthGoods || kind == kKindStraightBar ||
         kind == kKindBentBar || kind == kKindRemark;
}

// Measures are written only as whole numbers; end codes are read trimmed.
bool GeometryComesBack(const ScheduleRow& row) {
  for (int no = kFieldA; no <= kFieldR; ++no) {
    std::string_view text = RowFieldText(row, no);
    if (no == kFieldEnd2) {
      if (text != TrimView(text)) return false;
    } else if (!text.empty() && !IsDigits(text)) {
      return false;
    }
  }
  return row.End1.view() == TrimView(row.End1);
}

// The length loses its first "m" and gets a small one back when the bar is
// measured in metres, which an FL bar always is.
bool LengthComesBack(const ScheduleRow& row) {
  std::string_view length = row.Length.view();
  std::size_t metre = length.find_first_of("Mm");
  if (metre == std::string_view::npos) return UpperSwedish(Trim(row.Type)) != "FL";
  return metre + 1 == length.size() && length[metre] == 'm';
}

// The total is read as groups times pieces; a single group's counts are emptied,
// which is the format's rule and not a loss.
bool CountsComeBack(const ScheduleRow& row) {
  std::string_view groups = row.NoGrps.view();
  std::string_view pieces = row.NoStpGrp.view();
  std::string_view total = row.Total.view();
  if (groups.empty() && pieces.empty() && total.empty()) return true;
  if (!IsPlainCount(total)) return false;
  if (groups.empty() && pieces.empty()) return true;
  if (!IsPlainCount(groups) || !IsPlainCount(pieces)) return false;
  return std::to_string(std::stoll(std::string(groups)) * std::stoll(std::string(pieces))) == total;
}

// The writer leaves out the control characters XML cannot hold. Counts and measures
// that come back are digits already; the texts are looked at.
bool TextsComeBack(const ScheduleRow& row) {
  for (std::string_view text :
       {row.Type.view(), row.Litt.view(), row.StlSort.view(), row.Dim.view(), row.Length.view(),
        row.End1.view(), row.End2.view(), row.Remarks.view(), row.Revision.view()}) {
    if (!XmlCanHold(text)) return false;
  }
  return true;
}

bool RowComesBack(const ScheduleRow& row) {
  return IsPlainKind(row.RowKind) && row.LoadWidth >= 0 && row.LoadLength >= 0 &&
         GeometryComesBack(row) && LengthComesBack(row) && CountsComeBack(row) &&
         TextsComeBack(row);
}

// The head lines the format has no element for are empty, dates are written only
// when not blank, the revision trimmed and control characters left out.
bool HeadComesBack(const SchedulePage& page) {
  for (std::string_view text : {page.HeadText1.view(), page.HeadText2.view(), page.HeadText3.view(),
                                page.HeadText4.view(), page.HeadSpare.view()}) {
    if (!text.empty()) return false;
  }
  for (std::string_view date : {page.Date.view(), page.DateRev.view()}) {
    if (!date.empty() && TrimView(date).empty()) return false;
  }
  for (int index = 0; index < kHeadFieldCount; ++index) {
    if (!XmlCanHold(HeadFieldText(page, index))) return false;
  }
  return page.PageRevision.view() == TrimView(page.PageRevision);
}

}  // namespace

SchedulePage ReadBackFromElements(const SchedulePage& page) {
  std::string bytes;
  XmlTextWriter out(bytes);
  WriteSchedulePageElements(out, page, nullptr);
  SchedulePage read;
  ClearPage(read);
  pugi::xml_document document;
  // Text of our own making always parses; were it not to, every value is kept exactly.
  if (!document.load_buffer(bytes.data(), bytes.size(), kDocumentParseOptions)) return read;
  RowClassifier classifier;
  ReadClassifiedSchedulePage(document.document_element(), classifier, read);
  return read;
}

bool ElementsCarryEverything(const SchedulePage& page) {
  if (!HeadComesBack(page)) return false;
  for (const ScheduleRow& row : page.RowArray) {
    if (!RowComesBack(row)) return false;
  }
  return true;
}

}  // namespace koltra::xml
