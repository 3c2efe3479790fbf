/*
 * Exports a workbook to an Excel file, or one sheet to a text file. Both commands build a dialog
 * with one choice and hand it to RunExport with a function that writes the file; that function
 * reads the choice only when the user confirms.
 */
#include "spreadsheet/dialogs/output_commands.h"

#include "platform/busy.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "spreadsheet/dialogs/command_dialog.h"
#include "spreadsheet/io/excel_export.h"
#include "spreadsheet/io/text_export.h"

#include <QComboBox>

namespace zorvik {
namespace {

constexpr int ChoiceWidth = 220;

// Shows the dialog; confirming it asks for the file and writes it, and a failure leaves the dialog open.
bool RunExport(CommandDialog& dialog, const QString& label, const QString& kind, const QString& extension,
               const std::function<void(const QString&)>& write)
{
    std::optional<QString> fileName;
    dialog.OnConfirm = [&] {
        // The sheet's label is proposed as the name if it can serve as one: "Sales" gives
        // "Sales.xls" for Excel. Otherwise the name starts empty.
        fileName = Prompt().ChooseFileToSave({.Caption = dialog.windowTitle(),
                                              .Filter = QString("%1(*.%2)|*.%2").arg(kind, extension),
                                              .InitialPath = IsPlainFileName(label) ? label + '.' + extension : "",
                                              .DefaultExtension = extension});
        // Cancelling the file choice throws, so that accept does not close the dialog and the user
        // returns to it.
        if (!fileName)
            throw SilentAbort();
        const CursorScope busy;
        write(*fileName);
    };
    if (!ShowModal(dialog))
        return false;
    // The name is set by now, as the dialog is accepted only after OnConfirm has run to its end.
    ShowInformation(QString("已导出到“%1”。").arg(*fileName));
    return true;
}

} // namespace

bool RunExcelExport(QWidget* parent, const Workbook& book, int sheet)
{
    const QString label = book.SheetAt(sheet).Label;
    CommandDialog dialog(parent, "导出Excel文件");
    auto* scope = dialog.AddField<QComboBox>("导出范围：", "Scope");
    scope->setMinimumWidth(ChoiceWidth);
    scope->addItems({QString("当前表页（%1）").arg(label), "所有表页"});
    return RunExport(dialog, label, "Excel文件", "xls", [&](const QString& fileName) {
        // The first item passes this sheet's index, the second no index, which stands for all
        // sheets.
        ExportExcel(book, fileName, scope->currentIndex() == 0 ? std::optional(sheet) : std::nullopt);
    });
}

bool RunTextExport(QWidget* parent, const Workbook& book, int sheet)
{
    CommandDialog dialog(parent, "导出文本文件");
    auto* separator = dialog.AddField<QComboBox>("分隔符：", "Separator");
    separator->setMinimumWidth(ChoiceWidth);
    // The separator itself is the item's data; the caption is only for show.
    separator->addItem("制表符", "\t");
    separator->addItem("空格", " ");
    separator->addItem("逗号", ",");
    separator->addItem("分号", ";");
    return RunExport(dialog, book.SheetAt(sheet).Label, "文本文件", "txt", [&](const QString& fileName) {
        ExportText(book, sheet, fileName, separator->currentData().toString());
    });
}

} // namespace zorvik
