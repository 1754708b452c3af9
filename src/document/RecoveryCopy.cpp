// Writing a recovery copy through the XML writer, on a copy of the pages.
#include "document/RecoveryCopy.h"

#include <exception>

#include "core/Settings.h"
#include "document/PageHandler.h"
#include "document/XmlFile.h"

namespace koltra {

namespace {

// The backup setting is for the user's own files; a recovery copy is replaced whole
// every time, and older copies of it would only pile up.
class NoBackupCopies {
 public:
  NoBackupCopies() : was_(Settings().MakeBUFiles) { Settings().MakeBUFiles = false; }
  ~NoBackupCopies() { Settings().MakeBUFiles = was_; }
  NoBackupCopies(const NoBackupCopies&) = delete;
  NoBackupCopies& operator=(const NoBackupCopies&) = delete;

 private:
  bool was_;
};

}  // namespace

bool WriteRecoveryCopy(const PageHandler& pages, const SchedulePage* workingPage,
                       const MeshPageHandler* meshPages, const OwnTypeList* ownTypes,
                       const std::string& file) {
  try {
    // The copy is written from pages of its own: storing the working page into the
    // document would move it to its sorted place while the user is at work on it.
    PageHandler copy(NoMessages());
    copy.CopyPagesFrom(pages);
    if (workingPage != nullptr) copy.StoreCurrentPage(*workingPage);
    NoBackupCopies noBackups;
    return xml::SaveXml(copy, meshPages, ownTypes, file);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace koltra
