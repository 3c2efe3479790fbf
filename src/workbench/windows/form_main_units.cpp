#include "workbench/windows/form_main.h"

#include "platform/prompts.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/set_config.h"
#include "workbench/core/unit_maintenance.h"
#include "workbench/windows/add_person_form.h"
#include "workbench/windows/finance_input_form.h"
#include "workbench/windows/form_unit_list.h"
#include "workbench/windows/unit_info_form.h"
#include "workbench/windows/unit_system_form.h"
#include "workbench/windows/unit_tree_view.h"

namespace zorvik {

void TFormMain::BindUnitCommands()
{
    Bind({"N7"}, [this] { N7Click(); });
    Bind({"N36"}, [this] { N36Click(); });
    Bind({"AAddSubordinate"}, [this] { AddSubordinate(); });
    Bind({"N73"}, [this] { N73Click(); });
    Bind({"N74"}, [this] { N74Click(); });
    OnAllowanceMismatch = [this] { N73Click(); };
}

void TFormMain::N7Click()
{
    TFormInfo dialog(ADOConnection, this);
    dialog.PrepareView(SelectedUnit());
    ShowModal(dialog);
}

TFormUnitSystem& TFormMain::UnitSystemWindow()
{
    if (!FUnitSystem) {
        FUnitSystem = std::make_unique<TFormUnitSystem>(ADOConnection, ReportFolder, this);
        FUnitSystem->OnShowRoster = [window = FUnitSystem.get()](TADOQuery& units, const QString& templatePath) {
            TFormUnitList roster(window);
            roster.FillRoster(units, templatePath);
            ShowModal(roster);
        };
    }
    FUnitSystem->SetCurrentSet(ReportFolder);
    return *FUnitSystem;
}

void TFormMain::N36Click()
{
    // The unit is loaded afresh afterwards, which would drop unsaved entries.
    if (!DBTreeViewUnitChanging())
        return;
    TFormUnitSystem& maintenance = UnitSystemWindow();
    ShowModal(maintenance);
    if (!maintenance.UnitsChanged)
        return ActDoRefresh();
    RequeryTree();
    QueryTreeAfterScroll();
}

void TFormMain::AddSubordinate()
{
    // A first subordinate changes the unit's book, which would drop unsaved entries.
    if (!DBTreeViewUnitChanging())
        return;
    const TIniFile config = SetConfigIni(ReportFolder);
    TFormInfo dialog(ADOConnection, this);
    dialog.PrepareAdd(ReadUnitFieldLengths(), ReadPickList(config, "单位性质"), ReadPickList(config, "行业分类"));
    dialog.setWindowTitle("新增下级单位");
    if (!ShowModal(dialog))
        return;

    Unit unit = dialog.Details();
    unit.ParentId = SelectedUnit().ObjId;
    UnitMaintenance maintenance(ADOConnection, ReportFolder);
    maintenance.Open();
    if (maintenance.AddUnitToCurrentSet(unit, FBook.PageCount()) != UnitMaintenance::Conflict::None)
        return ShowWarning(UnitMaintenance::CannotAdd);
    RequeryTree();
    DBTreeViewUnit->NodeOf(unit.ParentId)->setExpanded(true);
    QueryTreeAfterScroll();
}

void TFormMain::N73Click()
{
    TfrmFinanceInput form(ADOConnection, SelectedUnit(), SetConfigIni(ReportFolder), IsReviewWindow, this);
    ShowModal(form);
}

void TFormMain::N74Click()
{
    TfrmAddPerson form(ADOConnection, SelectedUnit(), SetConfigIni(ReportFolder), this);
    ShowModal(form);
}

} // namespace zorvik
