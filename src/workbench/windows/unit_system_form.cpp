/*
 * Maintains the tree of units in a master database and carries it over to the report sets on
 * saving. Ticks, additions, deletions and edited details go to FMaintenance at once, after which
 * ReadTree reloads the view; BtnSaveClick then synchronises the listed sets one by one. Button1
 * doubles as the mark of unsaved work: it is enabled by a change and disabled by a complete save,
 * and closing the window depends on it. FShownId names the unit whose details the fields hold, and
 * FActiveEditor the editor the user is in, whose leaving triggers the write. FMaintenance is
 * created anew at each showing and closed on hiding.
 */
#include "workbench/windows/unit_system_form.h"

#include "data/ado_query.h"
#include "framework/wait_form.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/text_file.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/set_config.h"
#include "workbench/core/tables.h"
#include "workbench/core/unit_procedures.h"
#include "workbench/windows/unit_info_form.h"
#include "workbench/windows/unit_picker.h"
#include "workbench/windows/unit_tree_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <utility>

namespace zorvik {

using Conflict = UnitMaintenance::Conflict;

/// The base class goes on to hide the window, which moves the focus.
TFormUnitSystem::~TFormUnitSystem()
{
    // Qt drops the connections of a receiver no earlier than in the QObject destructor. By then
    // the members of this class are gone, and FocusChanged would have worked on them.
    disconnect(qApp, nullptr, this, nullptr);
}

void TFormUnitSystem::SetCurrentSet(const QString& set)
{
    // FormShow reads this, so a new set takes effect at the next showing.
    FCurrentSet = set;
}

void TFormUnitSystem::ConnectHandlers()
{
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, Guarded([this] { ListBox1Click(); }));
    DBTreeViewUnit->OnChange = [this] { ShowUnitDetails(); };
    DBTreeViewUnit->OnToggle = [this](int objId, bool) { DBTreeViewUnitDblClick(objId); };
    OnClick(Button3, [this] { Button3Click(); });
    OnClick(Button4, [this] { Button4Click(); });
    OnClick(Button7, [this] { Button7Click(true); });
    OnClick(Button8, [this] { Button7Click(false); });
    OnClick(Button6, [this] { Button6Click(); });
    OnClick(Button1, [this] { BtnSaveClick(); });
    OnClick(Button2, [this] { Button2Click(); });

    // The signals textEdited and activated come from the user alone, so showing another unit
    // doesn't count as a change. The picker fills the fields by program and therefore has to
    // report through OnPicked.
    const auto enableSave = [this] { SetSaveEnabled(true); };
    Picker->OnPicked = enableSave;
    for (QLineEdit* edit : FFields.Edits())
        connect(edit, &QLineEdit::textEdited, this, enableSave);
    for (QComboBox* list : {ComboBox1, ComboBox2})
        connect(list, &QComboBox::activated, this, enableSave);
    connect(qApp, &QApplication::focusChanged, this, Guarded([this](QWidget*, QWidget* now) { FocusChanged(now); }));
}

void TFormUnitSystem::reject()
{
    const MessageRequest question{"单位信息还没有保存到各套报表。现在退出将放弃勾选的改动；\r\n"
                                  "新增、删除和修改的单位仍记在单位体系中，下次保存时生效。\r\n是否不保存就退出？",
                                  "信息", MessageIcon::Question, MessageButtons::YesNo, Answer::No};
    // Without unsaved work the window closes at once, as the question is then not evaluated.
    if (!Button1->isEnabled() || Prompt().Message(question) == Answer::Yes)
        QDialog::reject();
}

void TFormUnitSystem::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window must not run FormShow, which would start over with a new
    // FMaintenance.
    if (!event->spontaneous())
        RunGuarded([this] { FormShow(); });
}

void TFormUnitSystem::hideEvent(QHideEvent* event)
{
    Picker->Hide();
    // Minimising hides the picker but keeps the work going. On a real hide the active editor is
    // forgotten, so the first focus change of the next showing isn't taken for leaving it.
    if (!event->spontaneous()) {
        FActiveEditor = nullptr;
        FMaintenance->Close();
    }
    QDialog::hideEvent(event);
}

/// Nothing of the last showing is left to be mistaken for the present state, not even when this one fails half-way.
void TFormUnitSystem::FormShow()
{
    // Replaces the object of the last showing, so this must come before anything that reads the
    // tree.
    FMaintenance.emplace(FConnection, FCurrentSet);
    UnitsChanged = false;
    Button1->setEnabled(false);
    ListBox1->clear();
    LabelExplain->clear();
    DBTreeViewUnit->SetUnits({});
    // With the tree just emptied, this clears the fields and sets FShownId to 0.
    ShowUnitDetails();

    const TIniFile config = SetConfigIni(FCurrentSet);
    const bool hasConfig = FileExists(config.FileName());
    // Without a settings file both lists stay empty, and the second combo box disappears together
    // with its label.
    FNatures = hasConfig ? ReadPickList(config, "单位性质") : QStringList();
    FIndustries = hasConfig ? ReadPickList(config, "行业分类") : QStringList();
    FFields.Offer(FNatures, FIndustries);
    Label12->setVisible(hasConfig);
    ComboBox2->setVisible(hasConfig);
    LabelExplain->setText(SplitLines(ReadTextFile(ProgramPath("UnitNote.txt"))).join(u'\n'));
    // The combo boxes have been given their items by now, so the first unit shown can find its
    // values in them.
    BtnRefreshClick();
    DBTreeViewUnit->setFocus();
}

void TFormUnitSystem::BtnRefreshClick()
{
    const QStringList sets = ListReportFolders();
    ListBox1->clear();
    ListBox1->addItems(sets);
    if (sets.isEmpty())
        return ShowInformation("没有发现报表,无法维护单位体系");
    FMaintenance->Open();
    // Forgetting the shown unit makes the next ReadTree fill the fields again, even if the same
    // unit is selected.
    FShownId = 0;
    // Selecting a set runs ListBox1Click, which loads its tree. The name is matched without regard
    // to case, and the first set is taken if the current one isn't listed.
    ListBox1->setCurrentItem(ListBox1->findItems(FCurrentSet, Qt::MatchFixedString).value(0, ListBox1->item(0)));
}

void TFormUnitSystem::ListBox1Click()
{
    // If the choice is refused or fails, ChosenSet still names the earlier set, and the code below
    // moves the selection back to it. The blocker keeps that from calling this handler again.
    if (const QListWidgetItem* item = ListBox1->selectedItems().value(0))
        RunGuarded([&] { ChooseSet(item->text()); });
    // The list must never point at another set than the one whose ticks a save would apply.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->setCurrentItem(ListBox1->findItems(FMaintenance->ChosenSet(), Qt::MatchExactly).value(0),
                             QItemSelectionModel::ClearAndSelect);
}

void TFormUnitSystem::ChooseSet(const QString& set)
{
    // A set without its database file is refused before FMaintenance switches, so the tree and its
    // ticks stay those of the set chosen before.
    if (!FileExists(ReportSetFile(set, SetFile::Database)))
        return ShowWarning(SettingsIni().ReadString("注释文字", "维护_报表不存在").replace("##报表名##", set));
    FMaintenance->ChooseSet(set);
    ReadTree();
}

void TFormUnitSystem::DBTreeViewUnitDblClick(int objId)
{
    const Unit* unit = DBTreeViewUnit->Units().Find(objId);
    if (!unit || objId == RootUnitId)
        return;
    // The new state is the opposite of the stored flag. Removing a tick asks first, because the
    // next save deletes that unit's data; setting one needs no question.
    const bool ticked = !unit->SearchFlag;
    if (!ticked &&
        !ConfirmUntick("不选择单位\"" + unit->Caption().trimmed() + "\"系统将删除该单位的所有数据，是否要继续？"))
        return;
    SetSearchFlag(FMaintenance->ADOConnection, objId, ticked);
    SetSaveEnabled(true);
    ReadTree();
}

// True ticks all units, false unticks them, and just the latter has to be confirmed. The hourglass
// begins after the question, so the user doesn't answer under a busy cursor.
void TFormUnitSystem::Button7Click(bool ticked)
{
    if (!DBTreeViewUnit->SelectedUnit() ||
        (!ticked && !ConfirmUntick("全不选后系统将删除所有下属单位的所有数据，是否要继续？")))
        return;
    const CursorScope hourglass;
    FMaintenance->TickAll(ticked);
    SetSaveEnabled(true);
    ReadTree();
}

/// Message boxes, drop-down lists and the picker take the focus too, but the user has not left the editor for them.
void TFormUnitSystem::FocusChanged(QWidget* now)
{
    if (!isVisible() || !now || now->window() != this || now == Picker->ReditCode)
        return;
    // Takes out the editor being left and stores the new one, or null if the focus went outside
    // GroupBox1. Coming back from a message box gives the same widget twice, which is no change.
    const QWidget* left = std::exchange(FActiveEditor, GroupBox1->isAncestorOf(now) ? now : nullptr);
    if (!left || left == now)
        return;
    // A new name waits for the rest of the details, but no longer than the user stays among them.
    if (left == editobjjc && FActiveEditor)
        SetSaveEnabled(true);
    else
        Button5Click();
}

void TFormUnitSystem::Button5Click()
{
    if (!DBTreeViewUnit->SelectedUnit())
        return;
    SetSaveEnabled(true);
    // A refused change is taken back here by showing the stored details again. BtnSaveClick, in
    // contrast, leaves the input in place to be corrected.
    if (!UpdateUnitDetails())
        ShowUnitDetails();
}

/// Writes the fields to the master if they differ from it. False, after telling the user why, when that is refused.
bool TFormUnitSystem::UpdateUnitDetails()
{
    const Unit* stored = DBTreeViewUnit->Units().Find(FShownId);
    // No stored unit, as with FShownId 0, means there is nothing to write and counts as success.
    // Apply starts from the stored unit, so what the fields don't cover, such as id and parent, is
    // carried along.
    if (!stored || HaveSameDetails(*stored, FFields.Apply(*stored)))
        return true;
    Conflict conflict = Conflict::None;
    if (!RunGuarded([&] { conflict = FMaintenance->UpdateUnitDetails(FFields.Apply(*stored)); }))
        return false;
    if (conflict == Conflict::Code)
        ShowInformation("单位代码存在重复，请修改单位代码", "提示");
    else if (conflict == Conflict::SiblingName)
        ShowInformation("相同的父节点下面存在重名的单位名称，请修改单位名称！", "提示");
    else
        ReadTree();
    return conflict == Conflict::None;
}

void TFormUnitSystem::Button3Click()
{
    if (!DBTreeViewUnit->SelectedUnit())
        return;
    TFormInfo dialog(FConnection, this);
    dialog.PrepareAdd(ReadUnitFieldLengths(), FNatures, FIndustries);
    if (!ShowModal(dialog))
        return;
    Unit unit = dialog.Details();
    // The dialog returns a unit without a parent; the new one goes under the selected unit.
    unit.ParentId = DBTreeViewUnit->SelectedUnit()->ObjId;
    if (FMaintenance->AddUnit(unit) != Conflict::None)
        return ShowWarning(UnitMaintenance::CannotAdd);
    SetSaveEnabled(true);
    ReadTree();
    // ReadTree has rebuilt the nodes, so the parent's node is looked up by id afterwards.
    DBTreeViewUnit->NodeOf(unit.ParentId)->setExpanded(true);
}

void TFormUnitSystem::Button4Click()
{
    if (!DBTreeViewUnit->SelectedUnit())
        return;
    // The id is copied, since a pointer into the tree's units must not be relied on once ReadTree
    // has replaced them.
    const int objId = DBTreeViewUnit->SelectedUnit()->ObjId;
    if (objId == RootUnitId)
        return ShowError("汇总单位不能删除！", "提示信息");
    if (Prompt().Message({"删除选中单位时，该单位的所有相关报表数据也将被删除，是否继续？", "提示信息",
                          MessageIcon::Question, MessageButtons::OkCancel}) != Answer::Ok)
        return;
    DeleteUnitSubtree(FMaintenance->ADOConnection, objId, true);
    SetSaveEnabled(true);
    ReadTree();
}

// The checks run from the code to the required fields to the write of the details, and the first
// that fails ends the save as Refused, before any set is touched. Failed means that at least one
// set could not be synchronised; the others may have been saved, and Button1 stays enabled for
// another try.
TFormUnitSystem::SaveOutcome TFormUnitSystem::BtnSaveClick()
{
    Picker->Hide();
    if (!Picker->CheckUnitCode()) {
        editobjjc->setFocus();
        return SaveOutcome::Refused;
    }
    if (const QString missing = FFields.FocusMissing(UnitFields::Industry::Required); !missing.isEmpty()) {
        ShowInformation("单位信息不完整，不能保存单位。\r\n[" + missing + "]信息必须填写。");
        return SaveOutcome::Refused;
    }
    if (!UpdateUnitDetails())
        return SaveOutcome::Refused;

    // Were the focus left in an editor, leaving it afterwards would count as a new change.
    DBTreeViewUnit->setFocus();
    const bool saved = SynchroniseSets();
    SetSaveEnabled(!saved);
    return saved ? SaveOutcome::Saved : SaveOutcome::Failed;
}

/// A set that fails doesn't keep the others from being saved.
bool TFormUnitSystem::SynchroniseSets()
{
    QStringList failures;
    {
        const QString text = "正在保存报表、单位信息...";
        WaitScope wait(text, ListBox1->count() + 1);
        for (int row = 0; row < ListBox1->count(); ++row) {
            const QString set = ListBox1->item(row)->text();
            wait.Step(text);
            try {
                FMaintenance->Synchronise(set);
            } catch (const Error& error) {
                failures << QString("保存信息错误，错误代码：%1\r\n报表[%2]没有改动。").arg(MessageOf(error), set);
            }
        }
    }
    // The messages wait until the block above has ended the wait display, so that they don't
    // interrupt the run through the sets.
    for (const QString& failure : failures)
        ShowInformation(failure, "提示");
    return failures.isEmpty();
}

void TFormUnitSystem::Button2Click()
{
    // The window closes if there is nothing to save, and also after a save that ran but failed for
    // some sets, whose messages have been shown by then. A refused save keeps it open.
    if (!Button1->isEnabled() || BtnSaveClick() != SaveOutcome::Refused)
        accept();
    else if (FNatures.isEmpty() || FIndustries.isEmpty())
        reject(); // without the lists of the set's settings, no save can ever pass
}

void TFormUnitSystem::Button6Click()
{
    TADOQuery units(&FMaintenance->ADOConnection);
    // The condition, if any, ends in a space because "order by" follows it directly. RadioButton1
    // lists all units, otherwise just the ticked ones.
    units.Open(QString("select forder,objjc,fuzeren,tianbaoren,address,zipcode,phone,email,DWXZ,HYFL from a01 %1"
                       "order by parentid , forder , objjc")
                   .arg(RadioButton1->isChecked() ? "" : "where searchflag=1 "));
    if (OnShowRoster)
        OnShowRoster(units, ProgramPath(SettingsIni().ReadString("其他", "单位名册CELL文件名", "单位名册.cel")));
}

bool TFormUnitSystem::ConfirmUntick(const QString& question) const
{
    // With ChbShowInfo unticked, the answer is yes without asking.
    return !ChbShowInfo->isChecked() ||
           Prompt().Message({question, "信息", MessageIcon::Information, MessageButtons::YesNo}) == Answer::Yes;
}

/// What is being typed into the fields stays as long as their unit stays selected.
void TFormUnitSystem::ReadTree()
{
    DBTreeViewUnit->SetUnits(FMaintenance->ReadTree());
    if (const Unit* selected = DBTreeViewUnit->SelectedUnit(); !selected || selected->ObjId != FShownId)
        ShowUnitDetails();
}

void TFormUnitSystem::ShowUnitDetails()
{
    const Unit* selected = DBTreeViewUnit->SelectedUnit();
    // Id 0 stands for "no unit shown"; the fields are then filled from an empty unit.
    FShownId = selected ? selected->ObjId : 0;
    FFields.Show(selected ? *selected : Unit());
}

void TFormUnitSystem::SetSaveEnabled(bool enabled)
{
    Button1->setEnabled(enabled);
    // Set when disabling too, since that follows a successful save, which has changed the sets as
    // well. FormShow disables the button directly, because a fresh showing has changed nothing
    // yet.
    UnitsChanged = true;
}

} // namespace zorvik
