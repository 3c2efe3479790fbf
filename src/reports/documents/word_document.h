// Makes a Word document from one of a report set's templates, its bookmarks filled by the rules of table A05.
#pragma once

#include <QString>

namespace zorvik {

class TADOConnection;

// Opens the new document on the desktop; the template is never changed. Tells the user when there is no word processor
// or the template cannot be read. When a rule fails, the document is opened as far as it got and the Error passed on.
void CreateWordDocument(TADOConnection& connection, const QString& templatePath);

} // namespace zorvik
