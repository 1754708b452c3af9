// A document as the commands read it: its pages, user shapes and mesh pages, with the
// messages of reading it going to standard error.
#pragma once

#include <string>

#include "StderrMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra::cli {

struct OpenDocument {
  StderrMessages messages;
  PageHandler pages{messages};
  OwnTypeList ownTypes;
  MeshPageHandler meshPages{messages};

  // Reads `file`; its rows compute with its own user shapes. False, with the message
  // printed, when it cannot be read.
  bool Load(const std::string& file) {
    if (!pages.LoadFromFile(file, &ownTypes, &meshPages)) {
      PrintError("kan inte läsa " + file);
      return false;
    }
    pages.OwnTypes = &ownTypes;
    return true;
  }
};

}  // namespace koltra::cli
