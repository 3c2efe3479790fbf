/*
 * Runs outside programs and returns their output as text; PdfPages and FromExcel both go through
 * OutputOf.
 */
#include "support/outside_readers.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace zorvik {

QString OutputOf(const QString& program, const QStringList& arguments)
{
    constexpr int PatienceMs = 300000;
    QProcess process;
    process.start(program, arguments);
    // A failed start or a wait of over five minutes ends the && before the exit code is read. The
    // test goes on after the failure, so the output is returned all the same.
    EXPECT_TRUE(process.waitForFinished(PatienceMs) && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList PdfPages(const QString& path)
{
    QStringList pages = OutputOf("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"}).split('\f');
    // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
    // empty.
    pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

QString FromExcel(const QString& path, const QString& expression)
{
    // With -c, sys.argv[0] is "-c" itself, so the path is at 1 and the expression at 2.
    const QString script = "import sys, xlrd\n"
                           "book = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                           "sheet = book.sheet_by_index(0)\n"
                           "xf = lambda row, col: book.xf_list[sheet.cell_xf_index(row, col)]\n"
                           "print(eval(sys.argv[2]))\n";
    // Debian's own interpreter is the one that has its packages.
    return OutputOf("/usr/bin/python3", {"-X", "utf8", "-c", script, path, expression}).trimmed();
}

} // namespace zorvik
