// Reading a template document aside and adding the beam page made from it.
#include "autospec/TemplateDocument.h"

#include <exception>
#include <memory>

#include "autospec/BeamTemplates.h"
#include "core/Concat.h"
#include "document/InsertPages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

constexpr std::string_view kReadFailedMessage = "Misslyckades med inläsning!";

// Reading an XML document makes its shape list the engine's active one; the list that
// was active before is put back however the reading ends.
class KeepActiveShapes {
 public:
  KeepActiveShapes() : list_(ActiveOwnTypes()) {}
  KeepActiveShapes(const KeepActiveShapes&) = delete;
  KeepActiveShapes& operator=(const KeepActiveShapes&) = delete;
  ~KeepActiveShapes() {
    if (ActiveOwnTypes() != list_) RefreshRequirements(list_);
  }

 private:
  const OwnTypeList* list_;
};

// Passes messages on and tells whether any was shown.
class WatchedMessages : public UserMessages {
 public:
  explicit WatchedMessages(UserMessages& target) : target_(target) {}
  void Show(std::string_view text) override {
    said = true;
    target_.Show(text);
  }
  Answer Ask(std::string_view question, bool withCancel, Answer suggested) override {
    said = true;
    return target_.Ask(question, withCancel, suggested);
  }
  bool said = false;

 private:
  UserMessages& target_;
};

// The page of the template's name in the template document, read aside.
bool ReadTemplatePage(const std::string& templateFile, std::string_view name,
                      SchedulePage& templatePage, OwnTypeList& templateTypes,
                      UserMessages& messages) {
  if (templateFile.empty()) {
    messages.Show("Inget malldokument är angivet.");
    return false;
  }
  KeepActiveShapes keepActiveShapes;
  WatchedMessages reading(messages);
  auto document = std::make_unique<PageHandler>(reading);
  MeshPageHandler meshPages(reading);
  if (!document->LoadFromFile(templateFile, &templateTypes, &meshPages)) {
    // The reader names most reasons itself (not XML, too large); a missing file it does not.
    if (!reading.said) messages.Show(Concat({"Malldokumentet ", templateFile, " kan inte läsas."}));
    return false;
  }
  if (!document->FindPageByFortNo(name, templatePage)) {
    messages.Show(Concat({"Malldokumentet ", templateFile, " saknar förteckningsnr ", name, "."}));
    return false;
  }
  return true;
}

}  // namespace

bool BuildBeamPage(const std::string& templateFile, const BeamBatch& batch, SchedulePage& page,
                   OwnTypeList& templateTypes, UserMessages& messages) {
  const BeamTemplate* beamTemplate = FindBeamTemplate(batch.TemplateNumber);
  if (beamTemplate == nullptr) {
    messages.Show(Concat({"Det finns ingen balkmall ", std::to_string(batch.TemplateNumber), "."}));
    return false;
  }
  if (BandOf(*beamTemplate, batch.Length) == nullptr) {
    messages.Show(
        Concat({"Balklängden måste vara större än ", std::to_string(kLongestRefusedBeam), " mm."}));
    return false;
  }
  SchedulePage templatePage;
  if (!ReadTemplatePage(templateFile, beamTemplate->Name, templatePage, templateTypes, messages))
    return false;
  return FillBeamPage(templatePage, batch, page);
}

bool AddBeamPage(PageHandler& document, OwnTypeList* ownTypes, const std::string& templateFile,
                 const BeamBatch& batch) {
  UserMessages& messages = document.MessageSink();
  try {
    SchedulePage page;
    OwnTypeList templateTypes;
    if (!BuildBeamPage(templateFile, batch, page, templateTypes, messages)) return false;
    if (!document.AddPage(page, true, false)) return false;
    if (ownTypes != nullptr) MergeOwnTypes(*ownTypes, templateTypes);
    return true;
  } catch (const std::exception&) {
    messages.Show(kReadFailedMessage);
    return false;
  }
}

}  // namespace koltra
