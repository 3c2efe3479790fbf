/*
 * Embeds a spreadsheet in a print window: a template is opened into the sheet, the year is written
 * into it just before showing, and the same sheet can be saved and followed by a mail.
 */
#include "workbench/windows/form_fengmian.h"

#include "platform/named_widget.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "sheet/cell5_control.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/set_config.h"

namespace zorvik {

TFormFengMian::TFormFengMian(QWidget* parent)
    : PrintWindow(parent, "打印封面"), Cell1(NewNamed<TCell5Control>("Cell1", this))
{
    setObjectName("FormFengMian");
    Cell1->SetToolBarVisible(false);
    Cell1->SetStatusBarVisible(false);
    SetBook(Cell1, *Cell1->Sheet, Prints::CurrentSheet);
}

void TFormFengMian::LoadSheetFile(const QString& fileName)
{
    OpenTemplate(*Cell1->Sheet, fileName);
}

void TFormFengMian::FormShow()
{
    TSheetBase& sheet = *Cell1->Sheet;
    // When no cell is configured, nothing is written and the sheet keeps the text of its template.
    if (const std::optional<CellRef> cell = ReadYearCell(SetConfigIni(CoverFolder), "cover"))
        sheet.SetCellText(cell->Col, cell->Row, 0, StatYear, false, true);
    sheet.ShowGridLines(sheet.GetCurrentSheet(), false);
    sheet.Refresh();
}

void TFormFengMian::SendFeedback()
{
    // The mail opens only if SaveAs reports success.
    if (Cell1->Sheet->SaveAs(ProgramPath("反馈.cel"), 0))
        ShellOpen(ProgramPath(SettingsIni().ReadString("其他", "反馈邮件文件名")));
}

} // namespace zorvik
