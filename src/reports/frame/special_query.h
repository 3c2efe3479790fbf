// The directives by which a result set asks for statistics areas, extra queries and pictures.
#pragma once

#include "data/ado_query.h"
#include "reports/query/directive.h"
#include "spreadsheet/model/address.h"

#include <QHash>
#include <QStringList>

namespace zorvik {

class TSheetBase;

inline const QString StatisticsColumn = "ZUDAV_Sta";
inline const QString ForceBeforeColumn = "ZUDAV_Sta_ForceBefore";

/// Whether a column carries settings for the frame rather than data.
bool IsFrameDirective(const QString& fieldName);

/// A block of some page of the book, to be copied.
struct TemplateArea {
    int Page = 0;
    Block Cells;
};

class TSpecialQuery {
public:
    /// Reads the areas from the current record; throws Error for a number that is wrong or missing. The band is held to
    /// the width of the current sheet.
    TSpecialQuery(const TADOQuery& query, const TSheetBase& sheet);

    TemplateArea StatisticsArea;
    TemplateArea ForceArea;
    TemplateArea ForceBeforeArea;
    int RowAreaCount = 0;
    bool ImageDisplayInCell = false;
    /// The result of the extra query that was last opened.
    TADOQuery ExtraQuery;

    // What follows reads the record that the result set stands on at the time.

    QString ForceKeyValue() const;
    /// The extra queries only read. False, with ExtraQuery as it was, when the record carries no SQL.
    bool OpenForceQuery();
    bool OpenForceBeforeQuery();

    bool IsImageField(const QString& name) const;
    QString ImagePath(const QString& field) const;
    QString ImageNoneText(const QString& field) const;
    /// The first picture, in name order, of the field's folder whose name begins with the value; empty for none.
    QString FindImageFile(const QString& field, const QString& value);

private:
    Directive Current(const QString& column) const { return Directive::Of(FQuery.Current(), column); }
    bool OpenExtraQuery(const QString& sql);

    const TADOQuery& FQuery;
    QString FKeyColumn;
    QStringList FImageFields;
    /// The pictures of each folder that has been looked into.
    QHash<QString, QStringList> FPictures;
};

} // namespace zorvik
