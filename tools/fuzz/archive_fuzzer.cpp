// Feeds arbitrary bytes to the archive reader. It may refuse them, but must not crash, hang, write outside the target
// folder or deliver a file of another length than its entry's.

#include "exchange/archive/exchange_archive.h"
#include "platform/error.h"
#include "platform/paths.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zorvik;
    static const QTemporaryDir scratch;
    const QString input = scratch.filePath("input.exd");
    const QString target = scratch.filePath("target");
    OpenFileStream(input, FileAccess::Create)->write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));

    TExchangeArchive archive;
    archive.SetFileName(input);
    archive.ExtractPath = target;
    archive.ErrorAction = eaContinue;
    archive.RestoreAction = raOverwrite;
    const bool single = size % 4 == 1;
    archive.Options.setFlag(oOpenSingleSegment, single).setFlag(oMaintainFileDirectory, size % 4 == 2);
    archive.OnRequestCryptKey = [](QString& key) { key = "0123456789"; };
    archive.OnLocateSegment = [](int, QString&) { throw SilentAbort(); };
    archive.OnLocateLastSegment = [](QString&) { throw SilentAbort(); };
    archive.OnFileExtracted = [&](const TFileEntry& entry, const QString& folder) {
        const QString path = folder + NamePart(entry.Name);
        if (!IsWithinFolder(path, target) || (!single && GetFileSizeOf(path) != entry.Size))
            std::abort();
    };
    try {
        archive.ExtractFiles();
    } catch (const Error&) {
    } catch (const SilentAbort&) {
    }
    QDir(target).removeRecursively();
    return 0;
}
