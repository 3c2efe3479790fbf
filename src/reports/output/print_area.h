// Keeps a list that has outgrown its template from being printed short.
#pragma once

#include "spreadsheet/model/address.h"

namespace zorvik {

class Document;

// A print area that holds the first of the list's rows is made to reach the last.
void ExtendPrintArea(Document& book, int sheet, Span rows);

} // namespace zorvik
