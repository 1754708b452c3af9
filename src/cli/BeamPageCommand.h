// `koltra-cli autospec`: what its options order, read into the batch of beams whose
// page the template document gives.
#pragma once

#include <optional>
#include <string>

#include "autospec/BeamPage.h"

namespace koltra::cli {

// The options' texts as given; an unset one was not given.
struct BeamOptionTexts {
  std::optional<std::string> templateNumber;  // --template 1|2
  std::optional<std::string> beams;           // --beams N
  std::optional<std::string> length;          // --length L
  std::optional<std::string> fortNo;          // --fortno NR (UTF-8)
  std::optional<std::string> mark;            // --mark M (UTF-8)
};

// The batch the options order, within the ranges the window takes (1..500 beams,
// lengths 0..100000 mm); false with `problem` set when an option is missing or out of
// range. Whether a page can be made of it (a beam longer than 1100 mm) the page says.
bool ReadBeamBatch(const BeamOptionTexts& texts, BeamBatch& batch, std::string& problem);

}  // namespace koltra::cli
