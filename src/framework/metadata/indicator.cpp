#include "framework/metadata/indicator.h"

#include "framework/connection/vek_connection.h"
#include "platform/error.h"
#include "platform/format.h"

#include <QHash>

namespace zorvik {
namespace {

IndicatorKind KindOfType(const QString& type)
{
    static const QHash<QString, IndicatorKind> kinds = {{"D", IndicatorKind::Coded}, {"T", IndicatorKind::Time},
                                                        {"M", IndicatorKind::Memo},  {"N", IndicatorKind::Number},
                                                        {"F", IndicatorKind::Float}, {"B", IndicatorKind::Binary}};
    return kinds.value(type.left(1), IndicatorKind::Text);
}

} // namespace

void TVEKZhiBiaoList::Load(const std::unique_ptr<TVekCodeTableList>& codeTables)
{
    // Oracle's statement does not bring the code table's columns along.
    const bool hasLevels = FConnection.GetDatabaseKind() != DatabaseKind::Oracle;
    for (Record row : FConnection.GetADOConnection().Query(FConnection.GetIndicatorsSQL())) {
        TVekZhiBiao indicator{.ObjName = row["objname"].AsTrimmed(),
                              .ObjJc = row["objjc"].AsTrimmed(),
                              .Kind = KindOfType(row["ftype"].AsString()),
                              .Length = row["flen"].AsInteger(),
                              .Decimals = row["fdec"].AsInteger(),
                              .Default = row["fdefault"].AsString(),
                              .Check = row["fcheck"].AsString(),
                              .Explain = row["Objexplain"].AsString()};
        const QString codeTableName = row["fcode"].AsTrimmed();
        QString levels = hasLevels ? row["clen"].AsString() : QString();
        if (indicator.Kind == IndicatorKind::Coded) {
            if (!codeTables)
                throw Error("代码表尚未初始化。");
            indicator.CodeTable = {codeTables, codeTableName};
            if (!hasLevels && indicator.CodeTable.Get())
                levels = indicator.CodeTable.Get()->CLen;
            if (indicator.Length == 0)
                indicator.Length = CodeLength(levels);
        }
        Add(indicator.ObjName, std::make_unique<TVekZhiBiao>(indicator));
    }
    Sort();
}

int CodeLength(const QString& levels)
{
    constexpr int Digits = 2;
    const QString text = levels.trimmed();
    int sum = 0;
    for (qsizetype at = 0; at < text.size(); at += Digits + 1)
        sum += StrToInt(text.mid(at, Digits));
    return sum;
}

} // namespace zorvik
