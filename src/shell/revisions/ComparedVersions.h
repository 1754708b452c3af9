// The two versions the comparison window compares, each computed as on opening: the
// file read aside (the old version) and a copy of the open document with its unsaved
// changes (the new version). The document itself is never touched.
#pragma once

#include <memory>
#include <string>

#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "revisions/DocumentComparison.h"
#include "shapes/OwnTypeList.h"

namespace koltra {

class ComparedVersions {
 public:
  // The old version's reader tells `messages` what it finds wrong with the file.
  explicit ComparedVersions(UserMessages& messages);

  // Reads `file` as the old version and computes it. False, with the reader's message
  // (or one of its own when the reader gave none), when it cannot be read.
  bool ReadOld(const std::string& file);
  // Copies the pages of `document` as the new version and computes them with its user
  // shapes `ownTypes`, which become the engine's again (reading the old version made
  // the file's its own); then compares the two.
  void CompareWith(const PageHandler& document, const OwnTypeList* ownTypes);

  const std::string& OldFile() const { return oldFile_; }
  // Null until a file was read.
  const PageHandler* OldVersion() const { return old_.get(); }
  const PageHandler& NewVersion() const { return *new_; }
  const DocumentComparison& Comparison() const { return comparison_; }

 private:
  // Passes the messages on and notes whether the reader gave one.
  class ReaderMessages : public UserMessages {
   public:
    explicit ReaderMessages(UserMessages& messages) : messages_(messages) {}
    void Show(std::string_view text) override;
    Answer Ask(std::string_view question, bool withCancel, Answer suggested) override;
    bool Told = false;

   private:
    UserMessages& messages_;
  };

  UserMessages& messages_;
  ReaderMessages reader_;
  std::string oldFile_;
  // Made anew for each version: a document's reader adds to what it holds.
  std::unique_ptr<OwnTypeList> oldOwnTypes_;
  std::unique_ptr<MeshPageHandler> oldMeshPages_;
  std::unique_ptr<PageHandler> old_;
  std::unique_ptr<PageHandler> new_;
  DocumentComparison comparison_;
};

}  // namespace koltra
