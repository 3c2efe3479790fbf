// Recordsets as files, the form in which tables travel between units (docs/recordset-format.md).
#pragma once

#include "data/recordset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zorvik {

/// Throws Error when a value doesn't fit its field's type.
QByteArray EncodeRecordset(const Recordset& recordset);

/// The bytes come from outside: anything but one complete, undamaged recordset throws Error.
Recordset DecodeRecordset(QByteArrayView bytes);

/// Replaces the file whole.
void SaveRecordset(const Recordset& recordset, const QString& path);
Recordset LoadRecordset(const QString& path);

} // namespace zorvik
