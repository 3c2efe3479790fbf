// Reads what the program has written with other people's tools, as independent witnesses.
#pragma once

#include <QString>
#include <QStringList>

namespace zorvik {

/// What a program prints; the test fails unless it succeeds.
QString OutputOf(const QString& program, const QStringList& arguments);

/// The text of each page of a PDF file, with runs of white space as one blank.
QStringList PdfPages(const QString& path);

/// The value, as Python prints it, of an expression in which `book` is the Excel file opened with xlrd, `sheet` its
/// first sheet and xf(row, col) the format of one of its cells, counted from 0.
QString FromExcel(const QString& path, const QString& expression);

} // namespace zorvik
