// TArchiveRoot's operations: their nesting, progress and timing, the error action, and the questions to the user.

#include "exchange/archive/archive_dialogs.h"
#include "exchange/archive/archive_errors.h"
#include "exchange/archive/archive_root.h"
#include "platform/format.h"
#include "platform/guard.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace zorvik {

void TArchiveRoot::RunOperation(const std::function<void()>& work)
{
    const bool outermost = FOperationDepth == 0;
    const QScopedValueRollback depth(FOperationDepth, FOperationDepth + 1);
    auto finishOnFailure = qScopeGuard([&] {
        if (outermost)
            RunIgnoringErrors([this] { FinishOperation(); });
    });
    if (outermost)
        StartOperation();
    Open();
    work();
    finishOnFailure.dismiss();
    if (outermost)
        FinishOperation();
}

void TArchiveRoot::StartOperation()
{
    FProgressTotal = 0;
    FProcessedBytes = 0;
    FProcessedFiles = 0;
    FContinueAll = false;
    FSkipped.clear();
    ResetTiming();
    Raise(OnStartOperation);
    ReportProgress();
}

void TArchiveRoot::FinishOperation()
{
    FInputBuffer = std::vector<char>();
    FOutputBuffer = std::vector<char>();
    if (!FHeader.Has(afEncrypted))
        FKey.reset();
    UpdateElapsed();
    Raise(OnFinishOperation);
    FProgressTotal = 0;
}

void TArchiveRoot::PrepareBuffers()
{
    FInputBuffer.resize(GetCompressBufferSize());
    FOutputBuffer.resize(GetCompressBufferSize());
}

void TArchiveRoot::ReportProgress()
{
    constexpr int Half = 50;
    const bool byFiles = Options.testFlag(oOpenSingleSegment);
    const double done = byFiles ? FProcessedFiles : FProcessedBytes;
    const double total = byFiles ? FHeader.SegmentInfo.Count : FProgressTotal;
    int percent = total > 0 ? RoundHalfEven(std::min(done / total, 1.0) * 100) : 0;
    if (FProgressRange != ProgressRange::Whole)
        percent = percent / 2 + (FProgressRange == ProgressRange::UpperHalf ? Half : 0);
    Raise(OnFileProgress, percent);

    UpdateElapsed();
    const double speed = FElapsed > 0 ? FProcessedBytes / FElapsed : FProcessedBytes;
    const double remaining = speed > 0 ? std::max(FProgressTotal - FProcessedBytes, 0.0) / speed : 0;
    Raise(OnShowTiming, MillisecondsToDateTime(FElapsed), MillisecondsToDateTime(remaining));
}

void TArchiveRoot::ResetTiming()
{
    FElapsed = 0;
    FTickMark = GetTickCount();
}

void TArchiveRoot::UpdateElapsed()
{
    const quint32 now = GetTickCount();
    FElapsed += now - std::exchange(FTickMark, now);
}

void TArchiveRoot::Announce(const QString& display, const QString& log) const
{
    Raise(OnDisplayMessage, display);
    Raise(OnAddToLog, log);
}

bool TArchiveRoot::TryEntry(const std::function<void()>& work)
{
    FEntryTorn = false;
    try {
        work();
        return true;
    } catch (const Error& error) {
        if (FEntryTorn)
            throw;
        if (HandleError(error)) {
            FSkipped.append(FEntry.Name);
            return false;
        }
        if (ErrorAction == eaAsk || OnError)
            throw SilentAbort();
        throw;
    }
}

bool TArchiveRoot::HandleError(const std::exception& error)
{
    TErrorAction action = ErrorAction;
    Raise(OnError, error, FEntry, action);
    return action == eaContinue || (action == eaAsk && AskToContinue(error));
}

bool TArchiveRoot::AskToContinue(const std::exception& error)
{
    if (FContinueAll)
        return true;
    const auto pause = PauseTiming();
    const int answer =
        QueryContinue({MessageOf(error), ShortenPath(FEntry.Name, ShownNameLength), FEntry.Size, FEntry.FileDate});
    FContinueAll = answer == idYesToAll;
    return answer == idYes || FContinueAll;
}

int TArchiveRoot::GetMinKeyLength() const
{
    constexpr int Length = 10;
    return Length;
}

QString TArchiveRoot::AskKey(const QString& prompt)
{
    const auto pause = PauseTiming();
    QString key;
    if (!PasswordQuery(Messages().SystemMessage, prompt, key))
        throw SilentAbort();
    return key;
}

void TArchiveRoot::EnterCryptKey()
{
    if (OnEnterCryptKey) {
        QString key;
        OnEnterCryptKey(key);
        if (key.isEmpty())
            throw EArchiver(Format(Messages().KeyTooShort, GetMinKeyLength()));
        FKey = key;
        return;
    }
    for (;;) {
        const QString key = AskKey(Messages().EnterCryptKey);
        if (key.size() < GetMinKeyLength()) {
            Warn(Format(Messages().KeyTooShort, GetMinKeyLength()));
        } else if (key != AskKey(Messages().ConfirmCryptKey)) {
            Warn(Messages().KeyNotConfirmed);
        } else {
            FKey = key;
            return;
        }
    }
}

void TArchiveRoot::RequestCryptKey()
{
    QString key;
    if (OnRequestCryptKey)
        OnRequestCryptKey(key);
    else
        key = AskKey(Messages().EnterDecryptKey);
    FKey = key;
}

bool TArchiveRoot::SelectDirectory(QString& folder)
{
    return InputQuery(Messages().SystemMessage, Messages().SelectADirectory, folder);
}

bool TArchiveRoot::AskFileName(const QString& prompt, QString& fileName)
{
    return InputQuery(Messages().SystemMessage, prompt, fileName);
}

QMessageBox::StandardButton TArchiveRoot::MessageDlg(const QString& text, QMessageBox::Icon type,
                                                     QMessageBox::StandardButtons buttons)
{
    return ArchiveMessageBox(text, type, buttons);
}

bool TArchiveRoot::InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    return ShowInputQuery(caption, prompt, value);
}

bool TArchiveRoot::PasswordQuery(const QString& caption, const QString& prompt, QString& value)
{
    return ShowPasswordQuery(caption, prompt, value);
}

} // namespace zorvik
