/*
 * Offers the row projection in two steps: one dialog picks rows and units, and a second shows what
 * was extracted for them.
 */
#include "workbench/windows/form_main.h"

#include "platform/prompts.h"
#include "sheet/sheet_base.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/windows/projection_choice_form.h"
#include "workbench/windows/projection_form.h"

#include <QAction>

namespace zorvik {

void TFormMain::BindAnalysisCommands()
{
    Bind({"N61"}, [this] { N61Click(); });
    // A projection drops the temporary tables, which hold the data under review.
    Command("N61").setEnabled(!IsReviewWindow);
}

void TFormMain::N61Click()
{
    const QString bookPath = ReportSetFile(ReportFolder, SetFile::Reports);
    // Read once, so that the choice and the result refer to the same page.
    const int page = Sheet().GetCurrentSheet();
    TFormProjctionRow choice(this);
    choice.Prepare(ADOConnection, bookPath, page);
    // Cancelling ends here, before the result form exists or ShowProjection is called.
    if (!ShowModal(choice))
        return;

    TFormTouYing result(this);
    result.setWindowTitle("数据分析：按行提取数据");
    result.ShowProjection(ADOConnection, bookPath, ReadStatYear(), choice.SelectedRows, choice.SelectedUnits, page);
    ShowModal(result);
}

} // namespace zorvik
