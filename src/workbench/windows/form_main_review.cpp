#include "workbench/windows/form_main.h"

#include "platform/guard.h"
#include "platform/prompts.h"
#include "workbench/windows/review_panel.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace zorvik {

void TFormMain::SetupReviewWindow()
{
    setWindowTitle("接收数据");
    ShowMenus({"ReviewFileMenu", "ReviewDataMenu"});
    for (const char* name :
         {"ToolbarButton9716", "ToolbarButton9720", "ToolbarButton971", "ReportUpSeparator", "ToolbarButton977"}) {
        Command(name).setVisible(false);
    }
    Panel1->ShowUnit(SelectedUnit());
    Panel1->show();
    OnClick(Panel1->BtnStartImport, [this] {
        RunCommand([this] { BtnStartImportClick(); });
        if (ReviewAccepted)
            close();
    });
    OnClick(Panel1->BtnEndImport, [this] { close(); });
    ShowUncheckedStatus();
}

void TFormMain::ShowUncheckedStatus()
{
    SetStatusLine("校核所有表内数字关系：未校核     校核所有表间数字关系：未校核");
}

void TFormMain::UpdateImportButton()
{
    ReviewChecksPassed = Panel1->LabelTableIn->text() == "正确" && Panel1->LabelTableOut->text() == "正确";
    Panel1->BtnStartImport->setEnabled(ReviewChecksPassed);
}

void TFormMain::CellCellChanged()
{
    Panel1->ForgetChecks();
    ReviewChecksPassed = false;
}

void TFormMain::BtnStartImportClick()
{
    // An entry that was still being typed has just been stored, and has not been checked.
    if (!Panel1->BtnStartImport->isEnabled())
        return;
    const bool keepEdits =
        ReviewChecksPassed && AskYesNo("是否将修改后的数据保存到数据库内？\r\n点击“否”将只接收上报的原始数据。");
    ReviewAccepted = !keepEdits || NSave(Sender::None);
}

} // namespace zorvik
