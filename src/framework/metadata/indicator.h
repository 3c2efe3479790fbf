// Indicators: the entries of the field dictionary, which define the data items of a personnel database.
#pragma once

#include "framework/metadata/base_objects.h"
#include "framework/metadata/code_table.h"

namespace zorvik {

enum class IndicatorKind { Text = 1, Coded = 2, Time = 3, Memo = 4, Number = 5, Float = 6, Binary = 7 };

struct TVekZhiBiao {
    QString ObjName;
    QString ObjJc;
    IndicatorKind Kind = IndicatorKind::Text;
    /// Of a coded indicator.
    ItemLink<TVekCodeTableList> CodeTable;
    int Length = 0;
    int Decimals = 0;
    QString Default;
    QString Check;
    QString Explain;
};

class TVEKZhiBiaoList : public TVekDblist<TVekZhiBiao> {
public:
    using TVekDblist::TVekDblist;

    /// The holder of the code tables must outlive this list.
    void Load(const std::unique_ptr<TVekCodeTableList>& codeTables);
};

/// The length of a code from the lengths of its levels: 7 for "02.02.03".
int CodeLength(const QString& levels);

} // namespace zorvik
