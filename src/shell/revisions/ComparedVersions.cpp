// Reading and computing the two versions of a comparison.
#include "shell/revisions/ComparedVersions.h"

#include <exception>

#include "shapes/ShapeCatalogue.h"

namespace koltra {

void ComparedVersions::ReaderMessages::Show(std::string_view text) {
  // Told is set before the text is passed on, so ReadOld knows the reader already spoke and adds
  // no message of its own.
  Told = true;
  messages_.Show(text);
}

Answer ComparedVersions::ReaderMessages::Ask(std::string_view question, bool withCancel,
                                             Answer suggested) {
  Told = true;
  return messages_.Ask(question, withCancel, suggested);
}

ComparedVersions::ComparedVersions(UserMessages& messages)
    : messages_(messages), reader_(messages), new_(std::make_unique<PageHandler>(messages)) {}

bool ComparedVersions::ReadOld(const std::string& file) {
  // Reset for each read, so a message from an earlier read does not silence the fallback message.
  reader_.Told = false;
  // Reading a file makes its user shapes the engine's; the document's stay so.
  const OwnTypeList* active = ActiveOwnTypes();
  auto ownTypes = std::make_unique<OwnTypeList>();
  auto meshPages = std::make_unique<MeshPageHandler>(reader_);
  auto old = std::make_unique<PageHandler>(reader_);
  bool read = false;
  try {
    read = old->LoadFromFile(file, ownTypes.get(), meshPages.get());
    if (read) {
      // The old version points into ownTypes; moving the unique_ptr into oldOwnTypes_ below keeps
      // that pointer valid.
      old->OwnTypes = ownTypes.get();
      old->RecalcAllPages(false);
    }
  } catch (const std::exception&) {
    read = false;
  }
  RefreshRequirements(active);
  // On failure the earlier old version and its file name stay as they were.
  if (!read) {
    if (!reader_.Told) messages_.Show("Lyckades ej öppna angiven fil!");
    return false;
  }
  oldFile_ = file;
  oldOwnTypes_ = std::move(ownTypes);
  oldMeshPages_ = std::move(meshPages);
  old_ = std::move(old);
  return true;
}

void ComparedVersions::CompareWith(const PageHandler& document, const OwnTypeList* ownTypes) {
  // The refresh is skipped when the engine already uses these user shapes.
  if (ActiveOwnTypes() != ownTypes) RefreshRequirements(ownTypes);
  new_ = std::make_unique<PageHandler>(messages_);
  new_->FileName = document.FileName;
  new_->OwnTypes = ownTypes;
  // Pages are counted from 1 up to PageCount.
  for (int index = 1; index <= document.PageCount(); ++index)
    new_->AddPage(document.PageAt(index), false, false);
  new_->RecalcAllPages(false);
  // Without an old version the comparison is empty.
  comparison_ = old_ ? CompareDocuments(*old_, *new_) : DocumentComparison{};
}

}  // namespace koltra
