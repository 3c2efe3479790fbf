// Comma text: a list of texts written as one line, as settings and report parameters hold it.
#pragma once

#include <QString>
#include <QStringList>

namespace zorvik {

/// Items that hold a comma, a blank or a double quote are put in double quotes, with their own quotes doubled.
QString ToCommaText(const QStringList& items);

/// The reverse. Outside quotes a blank separates items just as a comma does.
QStringList FromCommaText(const QString& text);

} // namespace zorvik
