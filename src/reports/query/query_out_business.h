// One fill of the query-out engine: the walk over records and fields, and how each kind of value is written.
#pragma once

#include "reports/query/query_out.h"
#include "spreadsheet/model/address.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace zorvik {

class TCell5;

class TQueryOutBusiness {
public:
    /// `formatSheet` holds the format area and the template row; it is usually `outSheet` itself.
    TQueryOutBusiness(TQueryOutObj& query, TSheetBase& formatSheet, TSheetBase& outSheet);
    virtual ~TQueryOutBusiness() = default;
    Q_DISABLE_COPY_MOVE(TQueryOutBusiness)

    int StartCol = 1;
    int StartRow = 1;
    int SheetIndex = 0;
    std::uint8_t ArgC = 0;
    /// After each record.
    std::function<void(TQueryOutBusiness& sender, int recNo, int recordCount)> OnProgress;

    /// Where the fill ended.
    int FinalCol = 0;
    int FinalRow = 0;
    int FinalSheet = 0;

    /// Writes every record, from the first.
    void Execute();
    /// Ends the fill after the record that is being written.
    void Cancel() { FContinue = false; }

    TCell5* CellControl() const;
    /// Gives a cell of OutSheet the formats of one of FormatSheet.
    void CopyCellFormat(CellAddress from, CellAddress to);

protected:
    virtual void Prepare(CellAddress& at);
    virtual void BeforeRecord(CellAddress&) {}
    virtual void LocateField(const QString& fieldName, CellAddress& at);
    /// Runs before the field's value is written, and for reserved columns too.
    virtual void WriteFieldHook(const QString& fieldName, CellAddress at);
    virtual void AfterField(const QString& fieldName, CellAddress& at);
    virtual void NextRecord(CellAddress& at);
    virtual void AfterFill(CellAddress&) {}

    /// A reserved column writes no cell and takes no column.
    static bool IsReserved(const QString& fieldName);

    TQueryOutObj& Query;
    TSheetBase& FormatSheet;
    TSheetBase& OutSheet;
    bool HasLayoutColumn = false;
    /// The width of a column in which a figure is 0.
    std::optional<int> SpecialColWide;
    /// In upper case.
    QStringList UnRepeatFields;
    /// Set by a hook that has given the record's row a height.
    bool RowHeightSet = false;

private:
    void WriteRecord(CellAddress& at);
    void WriteNumber(const Value& value, CellAddress at);
    void WriteText(int field, CellAddress at);
    void MergeWithBlanksAbove(CellAddress at);
    void ApplySpecialColWide(double value, CellAddress at);
    void SizeRow(CellAddress at, int startRowHeight);
    bool IsMediaField(const QString& fieldName) const;

    bool FContinue = true;
    /// Present in placeholder mode.
    std::optional<Block> FFormatArea;
    QStringList FPreviousTexts;
    /// The labels of the sheets whose rows fit their contents.
    QStringList FAutoHeightSheets;
};

} // namespace zorvik
