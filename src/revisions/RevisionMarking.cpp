// The letters of a revision: which rows take one, the next letter of a page, and setting
// or taking back the letters and the heads' revision fields.
#include "revisions/RevisionMarking.h"

#include <algorithm>
#include <string_view>

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

// A..Z, then Å, Ä, Ö (Windows-1252) as Swedish sorts them.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xC5\xC4\xD6";

// Only these three statuses take a letter; any other row status, such as a removed row, is passed
// over.
bool TakesLetter(ChangeStatus status) {
  return status == ChangeStatus::Changed || status == ChangeStatus::Added ||
         status == ChangeStatus::Moved;
}

// Sets `field` to the change's other side while it holds this side.
template <typename Field>
bool Swap(Field& field, const RevisionChange& change, bool forward) {
  // Forward writes New over Old; backward puts Old back over New.
  const std::string& from = forward ? change.Old : change.New;
  const std::string& to = forward ? change.New : change.Old;
  // The field is compared trimmed, so " A " counts as "A". A field the user has since retyped is
  // left alone, and so is a change with equal sides. Example: Old "A", New "B", field "C" gives no
  // change and false.
  if (from == to || TrimView(field.view()) != from) return false;
  field = to;
  return true;
}

}  // namespace

int RevisionLetterRank(std::string_view text) {
  text = TrimView(text);
  if (text.empty()) return 0;
  // Only the first byte counts, upper-cased: "b2" ranks 2 and "-" ranks 0.
  const std::size_t place = kAlphabet.find(UpperSwedishByte(text.front()));
  return place == std::string_view::npos ? 0 : static_cast<int>(place) + 1;
}

std::string NextRevisionLetter(std::string_view highest) {
  // A rank is the letter's index plus one, so it already indexes the next letter: "C" (rank 3)
  // gives kAlphabet[3], "D". No letter (rank 0) gives "A".
  const int rank = RevisionLetterRank(highest);
  // The last letter (rank 29) is clamped to index 28, so it repeats.
  const auto next =
      static_cast<std::size_t>(std::min(rank, static_cast<int>(kAlphabet.size()) - 1));
  return std::string(1, kAlphabet[next]);
}

std::string HighestRevisionLetter(const SchedulePage& page) {
  // The head's "Rev" takes part as well as every row, so a letter set only on the head still moves
  // the next one on.
  int highest = RevisionLetterRank(page.PageRevision.view());
  for (const ScheduleRow& row : page.RowArray)
    highest = std::max(highest, RevisionLetterRank(row.Revision.view()));
  if (highest == 0) return {};
  return std::string(1, kAlphabet[static_cast<std::size_t>(highest - 1)]);
}

int RevisionMarks::RowCount() const {
  int count = 0;
  for (const PageRevisionMarks& page : Pages) count += static_cast<int>(page.Rows.size());
  return count;
}

RevisionMarks PlanRevisionMarks(const DocumentComparison& comparison, const PageHandler& newVersion,
                                std::string_view date) {
  RevisionMarks marks;
  for (const PageComparison& changed : comparison.Pages) {
    // Only changed and added pages are planned; pages not found in the new version are skipped
    // too.
    if (changed.Status != ChangeStatus::Changed && changed.Status != ChangeStatus::Added) continue;
    int index = 0;
    if (!newVersion.FindPage(changed.FortNo, index, true)) continue;
    const SchedulePage& page = newVersion.PageAt(index);
    // The letter is taken before anything is marked, so every marked row of the page gets the same
    // one.
    const std::string letter = NextRevisionLetter(HighestRevisionLetter(page));
    PageRevisionMarks pageMarks;
    pageMarks.FortNo = std::string(TrimView(page.FortNo.view()));
    auto mark = [&](int row) {
      // The row's present letter is kept as Old so that taking the marks back restores it.
      const std::string old(TrimView(page.Row(row).Revision.view()));
      pageMarks.Rows.push_back({row, {old, letter}});
    };
    if (changed.Status == ChangeStatus::Added) {
      for (int row = 1; row <= kRowsPerPage; ++row)
        if (TakesPartInComparison(page.Row(row))) mark(row);
    } else {
      for (const RowChange& row : changed.Rows)
        if (TakesLetter(row.Status)) mark(row.Row);
    }
    // The head gets the letter and date even when no row was marked, as for a page whose head
    // alone changed.
    pageMarks.Letter = {std::string(TrimView(page.PageRevision.view())), letter};
    pageMarks.Date = {std::string(TrimView(page.DateRev.view())), std::string(date)};
    marks.Pages.push_back(std::move(pageMarks));
  }
  return marks;
}

bool ApplyRevisionMarks(const PageRevisionMarks& marks, SchedulePage& page, bool forward) {
  bool changed = false;
  for (const RowRevision& row : marks.Rows) {
    if (row.Row < 1 || row.Row > kRowsPerPage) continue;
    // `|=` rather than `||`, so every field is tried even after one has changed; rows outside
    // 1..kRowsPerPage were skipped above.
    changed |= Swap(page.Row(row.Row).Revision, row.Letter, forward);
  }
  changed |= Swap(page.PageRevision, marks.Letter, forward);
  changed |= Swap(page.DateRev, marks.Date, forward);
  return changed;
}

int ApplyRevisionMarks(const RevisionMarks& marks, PageHandler& document, bool forward) {
  // Remembered so the page current before the loop can be loaded again at the end.
  const int current = document.CurrentIndex();
  int changed = 0;
  SchedulePage page;
  for (const PageRevisionMarks& pageMarks : marks.Pages) {
    int index = 0;
    if (!document.FindPage(pageMarks.FortNo, index, true)) continue;
    document.GetPage(index, true, page);
    // A page none of whose fields changed is not stored and not counted.
    if (!ApplyRevisionMarks(pageMarks, page, forward)) continue;
    // The schedule number stays: the page keeps its slot.
    document.StoreCurrentPage(page);
    ++changed;
  }
  // Loads the page that was current before, so it is current again.
  document.GetPage(current, true, page);
  return changed;
}

}  // namespace koltra
