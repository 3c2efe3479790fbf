/*
 * Runs LibreOffice on files in a temporary folder to turn one document format into another. The
 * constructor prepares a profile in that folder, and both public conversions go through Convert,
 * which writes the source, calls RunOffice and reads the result back. Convert uses the same folder
 * and file names for both directions, so one conversion has to end before the next begins.
 */
#include "reports/documents/office_converter.h"

#include "platform/busy.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace zorvik {

struct OfficeConverter::Format {
    const char* Extension;
    const char* Filter;
};

namespace {

constexpr int PatienceMs = 180000;
constexpr int PollMs = 50;

constexpr char MacrosOff[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting">
<prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop>
<prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop>
<prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop>
</item>
</oor:items>
)";

QString OfficeProgram()
{
    return QStandardPaths::findExecutable("soffice");
}

// Waits in steps of 50 ms and handles messages in between, so the window stays alive for the up to
// three minutes a conversion may take. A program that doesn't start raises no Error here; Convert
// then finds no result.
void RunOffice(const QStringList& arguments)
{
    QProcess office;
    // A group of its own, since the launcher hands the work to further processes.
    office.setChildProcessModifier([] { ::setpgid(0, 0); });
    office.start(OfficeProgram(), arguments);
    const QDeadlineTimer deadline(PatienceMs);
    // waitForFinished also answers false when the process is not running, so the state is needed
    // to end the loop.
    while (!office.waitForFinished(PollMs) && office.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            ::kill(-static_cast<pid_t>(office.processId()), SIGKILL);
            office.waitForFinished();
            throw Error("文字处理程序长时间没有响应，已停止生成文档。");
        }
        ProcessMessages();
    }
}

} // namespace

// Naming the filter keeps a file of some other kind from being taken for what it really is.
const OfficeConverter::Format OfficeConverter::Word{".doc", "MS Word 97"};
const OfficeConverter::Format OfficeConverter::Flat{".fodt", "OpenDocument Text Flat XML"};

OfficeConverter::OfficeConverter()
{
    if (!FFolder.isValid())
        throw Error("无法创建临时文件夹：" + FFolder.errorString());
    // The settings must be in place before the first start, since LibreOffice reads them from its
    // profile.
    EnsureFolder(FFolder.filePath("profile/user"));
    WriteFileBytes(FFolder.filePath("profile/user/registrymodifications.xcu"), MacrosOff);
}

bool OfficeConverter::IsInstalled()
{
    return !OfficeProgram().isEmpty();
}

std::optional<QByteArray> OfficeConverter::WordToFlat(const QByteArray& word) const
{
    return Convert(word, Word, Flat);
}

std::optional<QByteArray> OfficeConverter::FlatToWord(const QByteArray& flat) const
{
    return Convert(flat, Flat, Word);
}

std::optional<QByteArray> OfficeConverter::Convert(const QByteArray& content, const Format& from,
                                                   const Format& to) const
{
    const QString source = FFolder.filePath(QString("document") + from.Extension);
    const QString result = WithExtension(source, to.Extension);
    // A leftover file would pass for a new result. After WordToFlat, document.doc still holds that
    // call's input, and FlatToWord is about to look for its output under that very name.
    QFile::remove(result);
    WriteFileBytes(source, content);
    // The profile is given as a URL, hence the encoding. The target takes the form
    // "fodt:OpenDocument Text Flat XML", with the extension's dot cut off.
    RunOffice({"-env:UserInstallation=" + QUrl::fromLocalFile(FFolder.filePath("profile")).toString(QUrl::FullyEncoded),
               "--headless", "--norestore", QString("--infilter=") + from.Filter, "--convert-to",
               QString(to.Extension).mid(1) + ':' + to.Filter, "--outdir", FFolder.path(), source});
    // Its exit code says success even when it could not read the document.
    return FileExists(result) ? std::optional(ReadFileBytes(result)) : std::nullopt;
}

} // namespace zorvik
