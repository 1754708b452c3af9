// The bundled demo document, opened and computed as the editor does after opening it:
// the document the exports' tests read.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra::test {

class ComputedDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pages.LoadFromFile(std::string(KOLTRA_SOURCE_DIR) + "/resources/demo/Demo.XML",
                                   &ownTypes, &meshPages));
    pages.OwnTypes = &ownTypes;
    pages.RecalcAllPages(false);
  }

  PageHandler pages;
  MeshPageHandler meshPages;
  OwnTypeList ownTypes;
};

}  // namespace koltra::test
