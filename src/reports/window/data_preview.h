// Hands the rows behind a statistic cell to the optional library "LibTAVO.dll", which shows them.
#pragma once

#include <QStringList>

#include <cstdint>

namespace zorvik {

class TADOConnection;

/// Throws when the library can't be loaded or the statement can't be passed to it unchanged.
void CallDataPreview(std::uintptr_t owner, TADOConnection& connection, const QString& sql, const QStringList& tables);

} // namespace zorvik
