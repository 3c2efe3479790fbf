// What a statistics run is given: the book, the database, the pages and the values of the book's parameters.
#pragma once

#include <QString>

#include <vector>

namespace zorvik {

class TADOConnection;
class TCellSheet;

struct TCellPageParamRec {
    /// The book to fill and the personnel database; neither is owned.
    TCellSheet* Sheet = nullptr;
    TADOConnection* Connection = nullptr;
    /// The chosen pages as comma text.
    QString Pages;
    /// Any other database is taken as Oracle.
    bool IsSqlServer = false;
    /// The report window hides the zeros of the data area.
    bool ClearZeros = false;
};

struct TVekStatParam {
    QString Name;
    QString Value;
    QString DisplayValue;
    /// A SELECT of the codes to choose from (objid, parentid, objname, objjc); empty for free text.
    QString CodeSQL;
};

using StatParams = std::vector<TVekStatParam>;

/// The first of that name in any letter case, or null.
const TVekStatParam* FindStatParam(const StatParams& params, const QString& name);

} // namespace zorvik
