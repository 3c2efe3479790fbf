// The settings that a result set carries in a column of a reserved name, as lines of name=value.
#pragma once

#include "data/recordset.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <optional>

namespace zorvik {

inline const QString LayoutColumn = "zudav_Layout";
/// The Tag of a query whose zeros are not shown.
inline constexpr int HideZerosTag = 1;

/// Names are matched in any letter case, and one with a blank value counts as missing.
class Directive {
public:
    Directive() = default;
    explicit Directive(const QString& lines);
    /// Empty when the record has no such column.
    static Directive Of(Record record, const QString& column);

    QString Text(const QString& name) const;
    /// These throw Error, naming the setting, for a value that is no integer.
    std::optional<int> Integer(const QString& name) const;
    int RequiredInteger(const QString& name) const;
    /// Written as red + 256 × green + 65536 × blue.
    std::optional<QColor> Color(const QString& name) const;

private:
    QHash<QString, QString> FValues;
};

} // namespace zorvik
