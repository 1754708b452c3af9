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
  std::cerr << "koltra-cli: warning: " << target
            << " is a KTX file, which keeps no user shapes and no mesh pages; left out:";
  if (!losses.OwnTypes.empty())
    std::cerr << " user shapes " << Cp1252ToUtf8(JoinNames(losses.OwnTypes))
              << (losses.MeshPages.empty() ? "" : ";");
  if (!losses.MeshPages.empty())
    std::cerr << " mesh pages " << Cp1252ToUtf8(JoinNames(losses.MeshPages));
  std::cerr << '\n';
}

}  // namespace koltra::cli
