/*
 * Binds the editing commands: undo, redo, copy and paste go straight to the sheet, while selecting
 * the data area and searching for units need steps of their own. Paste starts at the cell that is
 * current when the command runs, not when it is bound.
 */
#include "workbench/windows/form_main.h"

#include "platform/prompts.h"
#include "sheet/cell5_control.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/windows/form_note.h"
#include "workbench/windows/form_search.h"
#include "workbench/windows/unit_tree_view.h"

#include <QAction>
#include <QLineEdit>

#include <algorithm>

namespace zorvik {

void TFormMain::BindEditCommands()
{
    TSheetBase& sheet = Sheet();
    Bind({"N11"}, [&sheet] { sheet.Undo(); });
    Bind({"N12"}, [&sheet] { sheet.Redo(); });
    Bind({"N17"}, [this] { N17Click(); });
    Bind({"N50"}, [&sheet] { sheet.CopySelection(); });
    Bind({"N51"}, [&sheet] {
        sheet.PasteClipboard(sheet.GetCurrentCol(), sheet.GetCurrentRow(), PasteWhat::Values, PasteBlanks::Paste,
                             PasteSize::AsCopied);
    });
    Bind({"NShowTools"}, [this] { Cell->SetToolBarVisible(Command("NShowTools").isChecked()); });
    Bind({"N32"}, [this] { N32Click(); });
    Bind({"AViewNote"}, [this, &sheet] {
        TFormNote form(sheet.GetCellNote(sheet.GetCurrentSheet(), sheet.GetCurrentCol(), sheet.GetCurrentRow()), this);
        ShowModal(form);
    });
}

void TFormMain::N17Click()
{
    TSheetBase& sheet = Sheet();
    const int page = sheet.GetCurrentSheet();
    const PageGeometry geometry = ReadPageGeometry(sheet, page);
    // A begin column or row below 1 is raised to 1. The counts include index 0, so on a page with
    // a column count of 10 the selection ends at column 9.
    sheet.SelectRange(std::max(geometry.BeginCol, 1), std::max(geometry.BeginRow, 1), sheet.GetColCount(page) - 1,
                      sheet.GetRowCount(page) - 1);
}

void TFormMain::N32Click()
{
    TFormSearch search(this);
    search.edtobjjc->setText(FSearchText);
    search.edtobjjc->selectAll();
    if (!ShowModal(search))
        return;
    // Kept only after the form is accepted, and offered again, selected, at the next search.
    FSearchText = search.edtobjjc->text().trimmed();
    MarkUnitsContaining(ADOConnection, FSearchText);
    // The marks are set through the database, so the tree has to read its units again before it
    // can reveal them.
    RequeryTree();
    DBTreeViewUnit->RevealMarkedUnits();
}

} // namespace zorvik
