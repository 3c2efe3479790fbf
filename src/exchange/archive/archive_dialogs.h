// The questions of the archive components. Their fixed texts are the shared captions.
#pragma once

#include "exchange/archive/archive_time.h"

#include <QMessageBox>
#include <QString>

namespace zorvik {

/// The ids of the dialogs' buttons. Each is also its button's object name.
enum ArchiveButtonId { idClosed = 0, idOk = 1, idCancel = 2, idYes = 6, idNo = 101, idYesToAll = 102 };

/// Shows the standard set of buttons that `buttons` asks for, or OK alone, and answers the one pressed.
QMessageBox::StandardButton ArchiveMessageBox(const QString& text, QMessageBox::Icon type,
                                              QMessageBox::StandardButtons buttons = QMessageBox::Ok);

/// True, and `value` replaced, only when OK closes the dialog.
bool ShowInputQuery(const QString& caption, const QString& prompt, QString& value);
bool ShowPasswordQuery(const QString& caption, const QString& prompt, QString& value);

struct TQueryOverwriteParams {
    QString ExistingName;
    QString EntryName;
    qint64 ExistingSize = 0;
    qint64 EntrySize = 0;
    TDateTime ExistingDate = 0;
    TDateTime EntryDate = 0;
};

/// idYes, idYesToAll, idNo, idCancel or idClosed.
int QueryOverwrite(const TQueryOverwriteParams& params);

struct TQueryContinueParams {
    QString ErrorText;
    QString FileName;
    qint64 Size = 0;
    TDateTime Date = 0;
};

/// idYes, idYesToAll, idClosed, or idCancel for the button captioned No.
int QueryContinue(const TQueryContinueParams& params);

/// A folder picker that may create the folder.
bool ShowFolderQuery(const QString& caption, QString& folder);

void CenterOnDesktop(QWidget& window);

} // namespace zorvik
