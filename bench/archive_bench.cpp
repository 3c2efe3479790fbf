// Packing and unpacking 50 MB of page-like figures, against bare zlib over the same blocks.

#include "exchange/archive/archive_format.h"
#include "exchange/archive/folder_archive.h"
#include "platform/files.h"
#include "platform/format.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace zorvik {
namespace {

// Together with PageBytes this makes the 50 MB that each round packs or unpacks.
constexpr int PageCount = 25;
constexpr qsizetype PageBytes = 2'000'000;
constexpr qsizetype BlockSize = ArchiveFormat::DefaultBlockSize;

/// Rows of unit, year, row number and a dozen amounts, a third of them empty.
QByteArray PageFigures(std::mt19937& random)
{
    QByteArray page;
    // The loop stops after the first row that reaches PageBytes, so the page may run over by part
    // of a row. Cutting it back gives exactly 2,000,000 bytes, and the last row may be broken off.
    for (int row = 0; page.size() < PageBytes; ++row) {
        // Row 85 begins with 2,2024,5: forty rows to a unit, numbered from 0.
        page += QByteArray::number(row / 40) + ",2024," + QByteArray::number(row % 40);
        for (int column = 0; column < 12; ++column)
            page += ',' + (random() % 3 ? QByteArray::number(random() % 10'000'000 / 100.0, 'f', 2) : QByteArray());
        page += '\n';
    }
    return page.left(PageBytes);
}

// The buffer's size is the room zlib may write into; compress2 replaces it in length with the
// bytes used. The buffer itself keeps its size and serves block after block, so a caller must take
// no more than the returned length.
uLong Compress(const QByteArray& block, QByteArray& buffer)
{
    uLongf length = buffer.size();
    compress2(reinterpret_cast<Bytef*>(buffer.data()), &length, reinterpret_cast<const Bytef*>(block.constData()),
              block.size(), Z_BEST_COMPRESSION);
    return length;
}

struct Figures {
    Figures()
    {
        // A fixed seed gives the same figures on every run, so that times can be compared.
        std::mt19937 random(1);
        QByteArray buffer(2 * BlockSize, 0);
        EnsureFolder(Folder.filePath("pages"));
        for (int number = 1; number <= PageCount; ++number) {
            const QByteArray page = PageFigures(random);
            WriteFileBytes(Folder.filePath(Format("pages/T%0.3u", number)), page);
            for (qsizetype at = 0; at < page.size(); at += BlockSize) {
                Blocks.push_back(page.mid(at, BlockSize));
                const uLong length = Compress(Blocks.back(), buffer);
                // Copied out, since the next block overwrites the buffer.
                Compressed.emplace_back(buffer.constData(), length);
            }
        }
        PackFolder(Folder.filePath("pages"), Folder.filePath("pages.exd"));
    }

    QTemporaryDir Folder;
    std::vector<QByteArray> Blocks;
    std::vector<QByteArray> Compressed;
};

const Figures& TheFigures()
{
    // Built on first use by whichever benchmark runs first, before its timed loop begins.
    static const Figures figures;
    return figures;
}

void Pack(benchmark::State& state)
{
    const QTemporaryDir& folder = TheFigures().Folder;
    // The output has a name of its own, so that pages.exd stays as it is for Unpack.
    for (auto _ : state)
        PackFolder(folder.filePath("pages"), folder.filePath("again.exd"));
}

void PackFloor(benchmark::State& state)
{
    const Figures& figures = TheFigures();
    QByteArray buffer(2 * BlockSize, 0);
    for (auto _ : state) {
        for (const QByteArray& block : figures.Blocks)
            benchmark::DoNotOptimize(Compress(block, buffer));
    }
}

void Unpack(benchmark::State& state)
{
    const QTemporaryDir& folder = TheFigures().Folder;
    for (auto _ : state) {
        UnpackArchive(folder.filePath("pages.exd"), folder.filePath("out"), UnpackQuestions::None);
        // Removing the output is not timed, and the next round again unpacks into a folder that
        // isn't there.
        state.PauseTiming();
        QDir(folder.filePath("out")).removeRecursively();
        state.ResumeTiming();
    }
}

void UnpackFloor(benchmark::State& state)
{
    const Figures& figures = TheFigures();
    std::vector<Bytef> buffer(BlockSize);
    for (auto _ : state) {
        for (const QByteArray& block : figures.Compressed) {
            // uncompress overwrites length with the unpacked size, so the full room is given again
            // for each block.
            uLongf length = buffer.size();
            benchmark::DoNotOptimize(
                uncompress(buffer.data(), &length, reinterpret_cast<const Bytef*>(block.constData()), block.size()));
        }
    }
}

BENCHMARK(Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(PackFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Unpack)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackFloor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvik
