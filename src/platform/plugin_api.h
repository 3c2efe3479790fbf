// The C entry points of the optional libraries that may be put into the program folder. None is shipped.
//
// Texts are zero-terminated, in code page 936, and valid for the duration of the call. `owner` is a window id.
// `connection` is a zorvik::TADOConnection and `sheet` a zorvik::TCellSheet.
#pragma once

#include <cstdint>

extern "C" {

// "HHCTRL.OCX": the help viewer.
std::intptr_t HtmlHelpA(std::uintptr_t owner, const char* fileName, unsigned command, std::uintptr_t data);

// "QOSIGNX.OCX": the signature control, which reads a certificate token. A text it answers stays valid until the
// next call.
int SignXGetUseFileToken();
void SignXSetUseFileToken(int value);
/// Above 0 when a certificate is present, negative on an error.
int SignXCertificateCount();
const char* SignXSubjectItem(int number);
const char* SignXItemByName(const char* name, int* index);
void SignXReset();

// "LibTALO.dll": audit records.
bool InsertLogRec(void* connection, const char* userId, int operaType, const char* operatorId, const char* content,
                  const char* programName, const char* computerName, int contentKind, int reserved,
                  const char* attachedFile, const char* remark);

// "LibTAMU.dll": the media store. `values` is a record as "name=value,name=value". The answer is a file's path up to
// its first comma, and stays valid until the next call.
const char* GetOneMediaFilePath(const char* settingsFile, const char* values, const char* kind);

// "LibTAXE.dll": export to other statistics systems.
void ExportToFERUSSport(std::uintptr_t owner, void* sheet);
void ExportToWUZ2005(std::uintptr_t owner, void* sheet);

// "LibTAVO.dll": shows the rows that `sql` selects, and returns when the user has done with them. The result is unused.
struct TDataStyleRec {
    std::int32_t Flag1;
    std::int32_t DisplayKind;
    const char* Tables; ///< Separated by commas.
    std::int32_t Flag2;
    const char* OwnerCaption;
    const char* Title;
    std::int32_t Flag3;
};
int DataPreview(std::uintptr_t owner, void* connection, const char* sql, TDataStyleRec style);

} // extern "C"
