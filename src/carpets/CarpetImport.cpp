// The import of carpets into a document.
#include "carpets/CarpetImport.h"

#include "core/Concat.h"
#include "core/Encoding.h"
#include "document/PageHandler.h"
#include "document/PageIntake.h"

namespace koltra {
namespace {

// Carpets not designed yet that are reported one by one; the rest in one message,
// so that a file of a thousand empty carpets does not open a thousand boxes.
constexpr int kShownNotDesigned = 10;

}  // namespace

// Every carpet is indexed by its mark. try_emplace keeps the first place, so a later carpet with
// the same mark can never be found. The stored pointers point into `project`, which must outlive
// the finder and keep its vectors unchanged.
CarpetFinder::CarpetFinder(const CarpetProject& project) {
  for (const Plate& plate : project.Plates) {
    for (const PlateLayer& layer : plate.Layers) {
      for (const Carpet& carpet : layer.Carpets) {
        first_.try_emplace(carpet.CarpetNo, CarpetPlace{&plate, &layer, &carpet});
      }
    }
  }
}

std::optional<CarpetPlace> CarpetFinder::Find(std::string_view carpetNo) const {
  // The map is keyed by std::string, so each lookup builds a key from the view.
  const auto found = first_.find(std::string(carpetNo));
  if (found == first_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> ChosenCarpets(const std::vector<CarpetRow>& table, bool allCarpets,
                                       const std::vector<int>& markedRows) {
  // With allCarpets every flag starts true and markedRows can only add rows. Negative and
  // out-of-range rows are ignored, and a row given twice is taken once.
  std::vector<bool> marked(table.size(), allCarpets);
  for (int row : markedRows) {
    if (row >= 0 && static_cast<std::size_t>(row) < table.size()) {
      marked[static_cast<std::size_t>(row)] = true;
    }
  }
  std::vector<std::string> chosen;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (marked[i]) chosen.push_back(table[i].FullCarpetNo);
  }
  return chosen;
}

CarpetImportResult AddCarpetPages(PageHandler& document, const CarpetProject& project,
                                  const std::vector<std::string>& carpetNos,
                                  const CarpetPageChoices& choices) {
  UserMessages& messages = document.MessageSink();
  const CarpetFinder finder(project);
  const int before = document.PageCount();
  int notDesigned = 0;
  bool complete = true;
  // This sink takes the messages of the carpets that come after the first ten not-designed ones.
  SilentMessages silent;
  {
    // The inner scope ends the intake's life before the page count is read below.
    PageIntake intake(document);
    SchedulePage page;
    for (const std::string& carpetNo : carpetNos) {
      const std::optional<CarpetPlace> place = finder.Find(carpetNo);
      if (!place) {
        messages.Show(Concat({"Mattan ", Cp1252ToUtf8(carpetNo), " finns inte i filen."}));
        complete = false;
        break;
      }
      // The sink is chosen from the not-designed count so far. With 12 carpets not designed, the
      // first 10 show their own message, the last 2 go silent, and the message after the loop
      // names 2 more.
      UserMessages& sink = notDesigned < kShownNotDesigned ? messages : silent;
      const CarpetPageResult result = BuildCarpetPage(project, *place, choices, page, sink);
      if (result == CarpetPageResult::Unreadable) {
        complete = false;
        break;
      }
      // A carpet not designed yet still gets its page, empty.
      if (result == CarpetPageResult::NotDesigned) ++notDesigned;
      // A refused page ends the loop; whether the import counts as complete then rests on Finish.
      if (!intake.Add(page)) break;
    }
    if (!intake.Finish()) complete = false;
  }
  // Only the carpets beyond the first ten are counted here, since the earlier ones already had
  // their own message.
  if (notDesigned > kShownNotDesigned) {
    messages.Show(Concat({"Ytterligare ", std::to_string(notDesigned - kShownNotDesigned),
                          " mattor är inte färdigdesignade och lades in som tomma sidor."}));
  }
  // Pages are counted from the document itself, so empty pages of carpets not designed yet count
  // as added.
  const int added = document.PageCount() - before;
  if (added > 0) document.SetCurrentIndex(document.PageCount());
  return {added, complete};
}

}  // namespace koltra
