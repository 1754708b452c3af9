/*
 * Turns a pugixml parse result into a one-line Swedish message. The message is a fixed Swedish
 * phrase for the status, followed in parentheses by pugixml's own description and the character
 * offset at which parsing stopped.
 */
#include "document/XmlParseProblem.h"

#include "core/Concat.h"

namespace koltra::xml {
namespace {

// Maps each status to its Swedish phrase; no case has a default, so a status value outside the
// listed ones leaves the switch.
const char* SwedishStatus(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_ok:
      return "inget fel";
    case pugi::status_file_not_found:
      return "filen finns inte";
    case pugi::status_io_error:
      return "filen kunde inte läsas";
    case pugi::status_out_of_memory:
      return "minnet räcker inte";
    case pugi::status_internal_error:
      return "internt fel i XML-läsaren";
    case pugi::status_unrecognized_tag:
      return "okänd tagg";
    case pugi::status_bad_pi:
      return "felaktig bearbetningsinstruktion (<?…?>)";
    case pugi::status_bad_comment:
      return "felaktig kommentar";
    case pugi::status_bad_cdata:
      return "felaktigt CDATA-avsnitt";
    case pugi::status_bad_doctype:
      return "felaktig dokumenttypsdeklaration";
    case pugi::status_bad_pcdata:
      return "felaktig text mellan taggar";
    case pugi::status_bad_start_element:
      return "felaktig starttagg";
    case pugi::status_bad_attribute:
      return "felaktigt attribut";
    case pugi::status_bad_end_element:
      return "felaktig sluttagg";
    case pugi::status_end_element_mismatch:
      return "start- och sluttaggar stämmer inte överens";
    case pugi::status_append_invalid_root:
      return "ogiltigt rotelement";
    case pugi::status_no_document_element:
      return "filen saknar rotelement";
  }
  // Reached only for a status none of the cases names, so the message still gets a phrase.
  return "okänt fel i XML-läsaren";
}

}  // namespace

std::string ParseProblemText(const pugi::xml_parse_result& result) {
  // The offset goes in as plain decimal digits, so a result with offset 120 ends in ", tecken
  // 120)".
  return Concat({SwedishStatus(result.status), " (", result.description(), ", tecken ",
                 std::to_string(result.offset), ")"});
}

}  // namespace koltra::xml
