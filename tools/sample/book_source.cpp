/*
 * Turns a line-based text description into a Workbook by running one command per line against a
 * single Document. The builder keeps a current sheet on which most commands act, so a sheet has to
 * be chosen before they run. Page, parent, formula and relation lines write to the parameter sheet
 * instead, into the row that belongs to the current sheet. After the last line, Finish chooses the
 * sheet the book opens on and hands out the result.
 */
#include "sample/book_source.h"

#include "platform/error.h"
#include "platform/format.h"
#include "spreadsheet/model/document.h"
#include "workbench/core/parameter_sheet.h"

#include <QColor>
#include <QRegularExpression>

#include <map>

namespace zorvik {
namespace {

// Cross relations belong to no single page, so they are collected in the row that also takes the
// headings of the parameter sheet.
constexpr int CrossRelationsRow = 1;

QStringList Words(const QString& text)
{
    return text.split(' ', Qt::SkipEmptyParts);
}

// Throws instead of returning an empty result, so the commands can use the block directly. Those
// that need one cell take the block's top left corner.
Block BlockNamed(const QString& name)
{
    if (const std::optional<Block> block = ParseBlockName(name))
        return *block;
    throw Error(QString("“%1”不是格子的名称。").arg(name));
}

class BookBuilder {
public:
    explicit BookBuilder(QString password) : FPassword(std::move(password)) {}

    void Run(const SourceLine& line);
    Workbook Finish();

private:
    void GoToSheet(const QString& label);
    void SetSize(const QStringList& counts);
    void SetWidths(const QStringList& widths);
    void WriteTexts(CellPos at, const QString& texts, Lines along);
    void ApplyStyle(const QString& blocks, const QStringList& words);
    void ApplyStyleWord(CellStyle& style, const QString& word);
    void DrawGrid(const Block& block, LineStyle frame);
    void SetTitleRows(const Block& block);
    void SetLandscape();
    void AddParameterSheet();
    void DescribePage(const Block& data, const QString& title);
    void AppendParameterLine(int col, int row, const QString& line);

    CellAddress At(CellPos pos) const { return {pos.Col, pos.Row, FSheet}; }
    CellAddress Parameter(int col) const { return {col, ParameterRow(FSheet), ParameterSheet}; }

    Document FDocument;
    QString FPassword;
    // -1 until the first sheet is named; GoToSheet relies on this to tell the first call from
    // later ones.
    int FSheet = -1;
};

// The table is built anew for each line because its lambdas capture that line's words. Only the
// one that is looked up runs.
void BookBuilder::Run(const SourceLine& line)
{
    // Here every blank separates, unlike in Words: a second blank after the command would leave
    // `first` empty. Further blanks inside `rest` are kept as part of the text.
    const QString argument = line.Argument();
    const QString first = argument.section(' ', 0, 0);
    const QString rest = argument.section(' ', 1);
    const std::map<QString, std::function<void()>> commands = {
        {"protected", [&] { FDocument.SetPassword(FPassword); }},
        {"unprotected", [&] { FDocument.SetPassword({}); }},
        {"sheet", [&] { GoToSheet(argument); }},
        {"size", [&] { SetSize(Words(argument)); }},
        {"widths", [&] { SetWidths(Words(argument)); }},
        {"height", [&] { FDocument.SetLineSize(FSheet, Lines::Rows, StrToInt(first), StrToInt(rest)); }},
        {"text", [&] { WriteTexts(BlockNamed(first).TopLeft(), rest, Lines::Cols); }},
        {"down", [&] { WriteTexts(BlockNamed(first).TopLeft(), rest, Lines::Rows); }},
        {"note", [&] { FDocument.SetNote(At(BlockNamed(first).TopLeft()), rest); }},
        {"merge",
         [&] {
             for (const QString& name : Words(argument))
                 FDocument.Merge(FSheet, BlockNamed(name));
         }},
        {"style", [&] { ApplyStyle(first, Words(rest)); }},
        {"grid", [&] { DrawGrid(BlockNamed(argument), LineStyle::Medium); }},
        {"lines", [&] { DrawGrid(BlockNamed(argument), LineStyle::Thin); }},
        {"titles", [&] { SetTitleRows(BlockNamed(argument)); }},
        {"landscape", [&] { SetLandscape(); }},
        {"parameters", [&] { AddParameterSheet(); }},
        {"page", [&] { DescribePage(BlockNamed(first), rest); }},
        {"parent",
         [&] {
             // The link is stored as the parent's row on the parameter sheet, not as its label.
             // The parent sheet must therefore exist before this line runs.
             const double row = ParameterRow(FDocument.Structure().IndexOfLabel(argument));
             FDocument.SetValue(Parameter(ParameterColumn::Parent), row);
         }},
        {"formula", [&] { AppendParameterLine(ParameterColumn::Formulas, ParameterRow(FSheet), argument); }},
        {"relation", [&] { AppendParameterLine(ParameterColumn::Relations, ParameterRow(FSheet), argument); }},
        {"cross", [&] { AppendParameterLine(ParameterColumn::Relations, CrossRelationsRow, argument); }},
    };
    const auto command = commands.find(line.Command());
    if (command == commands.end())
        throw Error(QString("未知的命令“%1”。").arg(line.Command()));
    command->second();
}

// A column count in the parameter row of sheet 1, as DescribePage writes it, marks a report book.
// Any other book opens on sheet 0.
Workbook BookBuilder::Finish()
{
    // A report book opens on its first page, not on the parameter sheet.
    const bool hasPages = !FDocument.CellAt({ParameterColumn::ColCount, ParameterRow(1), ParameterSheet}).IsBlank();
    FDocument.SetActiveSheet(hasPages && FDocument.Structure().HasSheet(1) ? 1 : 0);
    return FDocument.Book();
}

// The first call only renames sheet 0, which the new document already has. Later calls return to
// the sheet with that label or append one, and the defaults below are set only on a sheet named
// here for the first time, so going back keeps its settings.
void BookBuilder::GoToSheet(const QString& label)
{
    const bool isFirst = FSheet < 0;
    FSheet = isFirst ? -1 : FDocument.Structure().IndexOfLabel(label);
    if (FSheet >= 0)
        return;
    // The count is read before inserting, so it is the index of the new last sheet: with sheets 0
    // and 1 present, the new one becomes 2.
    FSheet = isFirst ? 0 : FDocument.Structure().SheetCount();
    if (!isFirst)
        FDocument.InsertSheets(FSheet, 1);
    FDocument.SetSheetLabel(FSheet, label);
    FDocument.SetViewOptions(FSheet, {.GridLines = false});
    FDocument.SetPrintSettings(FSheet, {.Fit = PageFit::Width, .CenterHorizontally = true});
}

void BookBuilder::SetSize(const QStringList& counts)
{
    FDocument.SetLineCount(FSheet, Lines::Cols, StrToInt(counts.value(0)) + 1);
    FDocument.SetLineCount(FSheet, Lines::Rows, StrToInt(counts.value(1)) + 1);
}

// Widths are assigned from column 1 onwards, and “80*3 120” gives columns 1 to 3 the width 80 and
// column 4 the width 120.
void BookBuilder::SetWidths(const QStringList& widths)
{
    int col = 1;
    for (const QString& width : widths) {
        const QStringList parts = width.split('*');
        for (int count = StrToInt(parts.value(1, "1")); count > 0; --count)
            FDocument.SetLineSize(FSheet, Lines::Cols, col++, StrToInt(parts[0]));
    }
}

// Writes one text per cell, moving right or down. An empty entry still takes up a cell: “a | | b”
// from column 2 fills columns 2 and 4 and writes an empty text to column 3.
void BookBuilder::WriteTexts(CellPos at, const QString& texts, Lines along)
{
    // Only ASCII blanks belong to the separator: ideographic ones indent a row's label.
    static const QRegularExpression separator(" *\\| *");
    for (QString text : texts.split(separator)) {
        // A source line cannot contain a line break, so the two characters \n stand for one.
        FDocument.SetValue(At(at), text.replace("\\n", "\n"));
        ++(along == Lines::Cols ? at.Col : at.Row);
    }
}

// Blocks are joined by commas without blanks, since the first blank ends the list. The words apply
// in order, so of two that set the same property the later one wins.
void BookBuilder::ApplyStyle(const QString& blocks, const QStringList& words)
{
    for (const QString& name : blocks.split(',')) {
        FDocument.EditStyles(FSheet, BlockNamed(name), [&](CellStyle& style) {
            for (const QString& word : words)
                ApplyStyleWord(style, word);
        });
    }
}

void BookBuilder::ApplyStyleWord(CellStyle& style, const QString& word)
{
    static const QHash<QString, int> alignments = {
        {"left", CellAlign::Left}, {"center", CellAlign::HCenter}, {"right", CellAlign::Right}};
    // “size=12” splits into the name “size” and the value “12”; a word without an equals sign has
    // an empty value.
    const QString name = word.section('=', 0, 0);
    const QString value = word.section('=', 1);
    if (alignments.contains(name)) {
        // Replaces the whole alignment, so a horizontal word also centres the text vertically.
        style.Align = alignments[name] | CellAlign::VCenter;
    } else if (name == "wrap") {
        style.Layout = TextLayout::Wrap;
    } else if (name == "bold") {
        // Added to the existing bits, so other font styles of the cell survive.
        style.FontStyle |= FontBits::Bold;
    } else if (name == "readonly" || name == "editable") {
        style.Type = name == "readonly" ? CellType::ReadOnly : CellType::Normal;
    } else if (name == "font") {
        style.FontIndex = FDocument.FontIndex(value);
    } else if (name == "size") {
        style.FontSize = static_cast<float>(StrToFloat(value));
    } else if (name == "decimals") {
        // Decimals alone would not say that the cell shows a number, so the kind is set with them.
        style.Kind = NumberKind::Number;
        style.Decimals = StrToInt(value);
    } else if (name == "fill") {
        style.BackColor = FDocument.ColorIndex(QColor(value).rgb());
    } else {
        throw Error(QString("未知的格式“%1”。").arg(word));
    }
}

// Only edges on the block's rim get `frame`; inner ones are thin. In a block two columns wide, the
// left cell has a framed left side and a thin right side, while a single cell is framed on all
// four.
void BookBuilder::DrawGrid(const Block& block, LineStyle frame)
{
    for (int row = block.Row1; row <= block.Row2; ++row) {
        for (int col = block.Col1; col <= block.Col2; ++col) {
            const auto line = [frame](bool outer) { return BorderLine{outer ? frame : LineStyle::Thin}; };
            FDocument.EditStyle(At({col, row}), [&](CellStyle& style) {
                style.Border(BorderSide::Left) = line(col == block.Col1);
                style.Border(BorderSide::Right) = line(col == block.Col2);
                style.Border(BorderSide::Top) = line(row == block.Row1);
                style.Border(BorderSide::Bottom) = line(row == block.Row2);
            });
        }
    }
}

void BookBuilder::SetTitleRows(const Block& block)
{
    // Starts from the sheet's present settings, so the page fit and centring from GoToSheet, and a
    // landscape orientation set earlier, are handed back along with the new values.
    PrintSettings settings = FDocument.Structure().SheetAt(FSheet).Print;
    settings.TopRows = block.Along(Lines::Rows);
    settings.Footer.Center = "第&P页　共&N页";
    FDocument.SetPrintSettings(FSheet, settings);
}

void BookBuilder::SetLandscape()
{
    PrintSettings settings = FDocument.Structure().SheetAt(FSheet).Print;
    settings.Orientation = PageOrientation::Landscape;
    FDocument.SetPrintSettings(FSheet, settings);
}

// Leaves the parameter sheet current, so a page's sheet must be chosen before it is described.
// Other methods reach this sheet by the index ParameterSheet, not by its label, so it has to be
// created at that position.
void BookBuilder::AddParameterSheet()
{
    GoToSheet("参数");
    // Default options replace the hidden grid lines that GoToSheet has just set.
    FDocument.SetViewOptions(FSheet, {});
    // The five empty entries skip columns 7 to 11, which puts the last heading in column 12.
    WriteTexts({1, 1}, "标题 | 起始列 | 起始行 | 列数 | 行数 | 上级表 | | | | | | 公式", Lines::Cols);
}

void BookBuilder::DescribePage(const Block& data, const QString& title)
{
    // The start is stored as the number of lines before the data: a block beginning at column 2
    // and row 5 is stored as 1 and 4. CreatePageTables later reads the column count from here.
    const std::pair<int, double> geometry[] = {{ParameterColumn::BeginCol, data.Col1 - 1},
                                               {ParameterColumn::BeginRow, data.Row1 - 1},
                                               {ParameterColumn::ColCount, data.Width()},
                                               {ParameterColumn::RowCount, data.Height()}};
    FDocument.SetValue(Parameter(ParameterColumn::Title), title);
    for (const auto& [col, number] : geometry)
        FDocument.SetValue(Parameter(col), number);
}

// One cell holds all lines of its kind. The first is stored alone and later ones follow a line
// break, so “a” and then “b” give “a\r\nb”, with no empty line in front.
void BookBuilder::AppendParameterLine(int col, int row, const QString& line)
{
    const CellAddress at{col, row, ParameterSheet};
    const QString lines = FDocument.CellAt(at).Content.Text();
    FDocument.SetValue(at, lines.isEmpty() ? line : QString(lines + "\r\n" + line));
}

} // namespace

Workbook BuildBook(const Source& source, const QString& password)
{
    BookBuilder builder(password);
    ForEachLine(source, [&](const SourceLine& line) { builder.Run(line); });
    return builder.Finish();
}

} // namespace zorvik
