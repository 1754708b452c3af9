// The exports of a document for the bending shop and the site office, as the file menu
// runs them: the pages chosen in the page-choice dialog, a save dialog, then a BVBS file
// for bending machines, bar tags on sheets of labels in a PDF file, a spreadsheet of the
// rows or of the weight summary, a workbook of both, or an IFC building model of the
// bars. What cannot be exported is named in a message.
#pragma once

#include <QString>

class QWidget;

namespace koltra {

class DocumentWindow;
class PrintChoiceDialog;
class UserMessages;

enum class DocumentExport { Bvbs, Tags, Spreadsheet, Workbook, Ifc };

// The menu entries' captions.
QString ExportCaption(DocumentExport kind);

// Runs one export of `document`'s pages (its working page stored first). True when a
// file was written; false when the user cancelled, nothing could be exported (with a
// message why) or the file could not be written (with the reason).
bool RunDocumentExport(DocumentExport kind, DocumentWindow& document, PrintChoiceDialog& chooser,
                       UserMessages& messages, QWidget* parent);

}  // namespace koltra
