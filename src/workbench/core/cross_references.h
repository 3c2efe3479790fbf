// References of the form 表<page name>列<n>行<m>, by which a cross-page relation names a data cell of any page.
#pragma once

#include "spreadsheet/model/address.h"

#include <QString>

#include <vector>

namespace zorvik {

class TSheetBase;

struct CrossReference {
    qsizetype Start = 0;
    qsizetype End = 0;
    CellAddress Cell;
};

// In order of appearance. One that names an unknown page, or a place outside its data area, is none.
std::vector<CrossReference> FindCrossReferences(TSheetBase& sheet, const QString& relation);

// The relation with each of them as a call of CELL, ready to be evaluated.
QString RewriteCrossReferences(TSheetBase& sheet, QString relation);

} // namespace zorvik
