// Lays records out as statistics areas: a copy of a template area for each, side by side in bands, with the results of
// the extra queries above and below the bands of each key.
#pragma once

#include "reports/frame/special_query.h"
#include "spreadsheet/model/address.h"

#include <QList>
#include <QString>

namespace zorvik {

class AreaFill {
public:
    /// `start` lies on the current sheet, and the query stands on its first record.
    AreaFill(TSheetBase& sheet, CellPos start, TADOQuery& query);

    /// Answers the row after the last one used.
    int Execute();

private:
    /// A cell of the template area that names fields as "#field#".
    struct Placeholder {
        CellPos Offset;
        QList<int> TextFields;
        QList<int> PictureFields;
    };

    void CollectAreaPlaceholders();
    void PlaceStatisticsRecord();
    void StartBand();
    void PlaceArea();
    void PlaceForcedRows();
    void PlaceForcedBeforeRows();
    int FillExtraQuery(const TemplateArea& area);
    void PasteTemplateArea(const TemplateArea& area);
    void FillAreaPlaceholders();
    void FillPicture(int field, CellPos cell);
    void ReserveRowsUpTo(int row);

    TSheetBase& FSheet;
    TADOQuery& FQuery;
    TSpecialQuery FSpecials;
    const CellAddress FStart;
    QList<Placeholder> FPlaceholders;
    CellPos FAt;
    int FAreasInBand = 0;
    QString FPreviousKey;
    /// The rows from here on are not ours to write to, nor to delete afterwards.
    int FReservedEnd;
};

} // namespace zorvik
