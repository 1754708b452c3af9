// `koltra-cli carpets`: the carpets of a delivery of a carpet designer file turned into
// pages as the carpet import makes them, or (--list) the import's two tables as JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "document/PageHandler.h"

namespace koltra::cli {

// The options' texts as given (UTF-8); an unset one was not given.
struct CarpetOptionTexts {
  std::optional<std::string> delivery;  // --delivery NO: a DeliveryNo
  std::optional<std::string> carpets;   // --carpets NO,NO...: CarpetNos
  std::optional<std::string> prefix;    // --prefix P
  std::optional<std::string> machine;   // --machine NAME
  bool list = false;                    // --list
};

// False with `problem` set when the options do not go together or a value is no
// value: --list takes only --delivery, which is a number.
bool CheckCarpetOptions(const CarpetOptionTexts& options, std::string& problem);

// Prints the deliveries of `file` and the carpets of the chosen delivery (the first
// by DeliveryNo without --delivery) as JSON on `out`; false, with the reason on
// standard error, when the file cannot be read or has no such delivery.
bool ListCarpets(const std::string& file, const CarpetOptionTexts& options, std::ostream& out);

// Adds the pages of the chosen carpets of `file` to `pages` as the import does:
// every carpet of the delivery, or those --carpets names, in the carpet table's
// order. False, with the reason on standard error, when the file cannot be read,
// has no such delivery or carpet, or a carpet ends the import.
bool ImportCarpets(const std::string& file, const CarpetOptionTexts& options, PageHandler& pages);

}  // namespace koltra::cli
