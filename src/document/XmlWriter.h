// Writing the element tree of the XML exchange file: the file frame, the sender
// block, one element per schedule page, mesh page and user shape, in file order.
#pragma once

#include <string>
#include <string_view>

#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/MeshPageHandler.h"
#include "document/RowClassifier.h"
#include "document/XmlTextWriter.h"
#include "shapes/OwnTypeList.h"

namespace koltra::xml {

// Our namespace; receivers know the file by the path "/reinforcing/sverige/ns".
inline constexpr const char* kNamespaceUri = "http://koltra.valt.se/reinforcing/sverige/ns";
inline constexpr const char* kSchemaInstanceUri = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kSchemaFile = "Brovik_B2A_List_R01.xsd";

// The declaration and the start of the root element; EndDocument closes the root.
void StartDocument(XmlTextWriter& out);
void EndDocument(XmlTextWriter& out);

// The sender block: program name and version, then the company.
void WriteDocumentSource(XmlTextWriter& out, const XmlSourceData& source);

// One schedule page with its head and every row that holds something. The rows are
// written by their kind as the classifier gives it now, so a row whose stored kind
// is out of date is not left out. Values the format's elements cannot carry follow
// them in exact instructions (XmlExactFields.h). One classifier serves a
// whole document: it holds a page of its own, which is costly to make for each page.
void WriteSchedulePage(XmlTextWriter& out, const SchedulePage& page, RowClassifier& classifier);

// A classified schedule page: its label, head and rows as the format has them and,
// with `readBack` (the page as read back from those elements), the values the
// elements lose.
void WriteSchedulePageElements(XmlTextWriter& out, const SchedulePage& page,
                               const SchedulePage* readBack);

// One mesh page as it stands; the caller has resolved its link and computed it.
void WriteMeshPage(XmlTextWriter& out, const MeshPage& page);

// One user shape: its name and its items.
void WriteOwnType(XmlTextWriter& out, const OwnType& type);

// The bar's code (trimmed, in any case) is FL, length goods: its length is written
// in metres.
bool IsLengthGoodsCode(std::string_view type);
// The bar's code has three letters and ends in G or L, a threaded bar: its end parts
// are written as mounts.
bool IsThreadedCode(std::string_view type);

// The PageLabel of a schedule number (Windows-1252): without the control characters
// XML cannot hold, trimmed, and with "_" in front when it does not begin with a
// letter (A-Z, a-z, Swedish letters) or "_".
std::string PageLabel(std::string_view fortNo);

}  // namespace koltra::xml
