/*
 * After a save to a KTX file, names on standard error the user shapes and mesh pages that the file
 * left out, as WhatKtxDrops finds them.
 */
#include "KtxWarning.h"

#include <iostream>

#include "core/Encoding.h"
#include "document/KtxLosses.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra::cli {

void WarnWhatKtxLeftOut(const PageHandler& pages, const OwnTypeList& ownTypes,
                        const MeshPageHandler& meshPages, const std::string& target) {
  if (!IsKtxName(target)) return;
  const KtxLosses losses = WhatKtxDrops(pages, &ownTypes, &meshPages);
  if (losses.Empty()) return;
  // The words of the editor's question before such a save.
  std::cerr << "koltra-cli: varning: en KTX-fil sparar bara förteckningssidorna; i " << target
            << " kom inte med:";
  // The semicolon separates the two lists only when mesh pages follow; names pass through
  // Cp1252ToUtf8 before printing.
  if (!losses.OwnTypes.empty())
    std::cerr << " egendefinierade typer " << Cp1252ToUtf8(JoinNames(losses.OwnTypes))
              << (losses.MeshPages.empty() ? "" : ";");
  if (!losses.MeshPages.empty())
    std::cerr << " nätsidor " << Cp1252ToUtf8(JoinNames(losses.MeshPages));
  std::cerr << '\n';
}

}  // namespace koltra::cli
