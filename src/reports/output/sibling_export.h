// The exports to other statistics systems, which the optional library "LibTAXE.dll" carries out.
#pragma once

#include <QString>

#include <cstdint>

namespace zorvik {

class TCellSheet;

// The integration settings "System\NARVTran\TranConfig.ini", section SystemConfig; empty when they lack the key.
QString ReadTranConfig(const QString& key);

// Whether the library and the integration settings are both there, and whether those switch the export on besides.
bool IsSiblingExportInstalled();
bool IsSiblingExportShown();

bool ExportFunctionExists(const QString& name);

// Both do nothing when the library or its entry point is missing.
void CallExportFERUS(std::uintptr_t owner, TCellSheet& sheet);
void CallExportWUZ(std::uintptr_t owner, TCellSheet& sheet);

} // namespace zorvik
