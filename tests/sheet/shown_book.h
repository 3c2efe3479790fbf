// The fixture of the sheet layer's tests: a component with a small book, and short ways to fill and read it.
#pragma once

#include "sheet/cell5_control.h"
#include "sheet/frame/frame_cell5.h"
#include "sheet/frame/frame_toolbars.h"
#include "support/testing.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace zorvik {

/// Cells are named as in formulas, and lie on the current sheet.
struct ShownBook {
    static constexpr int Cols = 5;
    static constexpr int Rows = 6;

    ShownBook()
    {
        Book.SetColCount(0, Cols + 1);
        Book.SetRowCount(0, Rows + 1);
    }

    CellAddress At(const QString& name) const
    {
        const CellPos pos = ParseCellName(name).value();
        return {pos.Col, pos.Row, Book.GetCurrentSheet()};
    }

    /// Types rows separated by "|", of entries separated by blanks, from A1 on; "." leaves a cell out.
    void Fill(const QString& rows)
    {
        int row = 0;
        for (const QString& line : rows.split('|')) {
            int col = 0;
            ++row;
            for (const QString& entry : line.split(' '))
                Doc.Enter({++col, row, Book.GetCurrentSheet()}, entry == "." ? QString() : entry);
        }
        Doc.ClearHistory();
    }

    /// What a block shows, in the form that Fill takes.
    QString Shown(const QString& name) const
    {
        const Block block = ParseBlockName(name).value();
        QStringList rows;
        for (int row = block.Row1; row <= block.Row2; ++row) {
            QStringList cells;
            for (int col = block.Col1; col <= block.Col2; ++col) {
                const QString text = Doc.Book().DisplayText({col, row, Book.GetCurrentSheet()});
                cells << (text.isEmpty() ? "." : text);
            }
            rows << cells.join(' ');
        }
        return rows.join('|');
    }

    CellStyle Style(const QString& name) const { return Doc.StyleAt(At(name)); }
    QString Formula(const QString& name) const { return Doc.CellAt(At(name)).FormulaText(); }
    const Sheet& Shape() const { return Doc.Structure().SheetAt(Book.GetCurrentSheet()); }
    void Select(const QString& name) { Frame.Cell5->SelectRange(ParseBlockName(name).value()); }

    /// The toolbar button or drop-down item of that hint.
    QAction& Item(const QString& hint, const char* toolbar = nullptr)
    {
        Frame.Toolbars();
        const QObject* owner = toolbar ? Frame.findChild<QToolBar*>(toolbar) : static_cast<QObject*>(&Frame);
        for (QAction* action : owner->findChildren<QAction*>()) {
            if (action->text() == hint)
                return *action;
        }
        throw Error("No item " + hint);
    }
    void Click(const QString& hint) { Item(hint).trigger(); }

    ScriptedPrompts Script;
    TempProgramFolder Folder;
    TCell5Control Control;
    TCellSheet& Book = *Control.Sheet;
    TFrameCell5& Frame = *Control.Frame;
    Document& Doc = Frame.Cell5->Doc();
};

} // namespace zorvik
