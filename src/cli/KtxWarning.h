// The warning koltra-cli gives when it writes a document as KTX, which keeps neither
// user shapes nor mesh pages.
#pragma once

#include <string>

namespace koltra {
class PageHandler;
class OwnTypeList;
class MeshPageHandler;
}  // namespace koltra

namespace koltra::cli {

// Names on standard error what a KTX `target` left out; says nothing for other files
// or when nothing was lost.
void WarnWhatKtxLeftOut(const PageHandler& pages, const OwnTypeList& ownTypes,
                        const MeshPageHandler& meshPages, const std::string& target);

}  // namespace koltra::cli
