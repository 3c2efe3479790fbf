// The widgets of the unit maintenance window.
#include "workbench/windows/unit_system_form.h"

#include "platform/icons.h"
#include "platform/named_widget.h"
#include "workbench/windows/input_limits.h"
#include "workbench/windows/unit_picker.h"
#include "workbench/windows/unit_tree_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace zorvik {
namespace {

// This is the opening size only. The outer columns are fixed, so the tree column gets what is
// left: 940 - 190 - 350 = 400, less margins and spacing.
constexpr QSize WindowSize(940, 560);
constexpr int SetListWidth = 190;
constexpr int DetailsWidth = 350;

// A null entry stands for a stretch: Row({Button7, Button8, nullptr, ChbShowInfo}) sets two
// buttons at the left and the check box at the right. The row comes back without a parent, so the
// caller must hand it to addLayout or setLayout, which takes it over.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        widget ? row->addWidget(widget) : row->addStretch();
    return row;
}

} // namespace

// The initialisers run in the order of the declarations in the header. GroupBox1 and GroupBox2
// therefore have to be declared before the widgets that take them as parent, and FFields after the
// editors it gathers. CustomizeWindowHint with only a title leaves out the usual title bar
// buttons, the close button among them.
TFormUnitSystem::TFormUnitSystem(TADOConnection& connection, const QString& currentSet, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ListBox1(NewNamed<QListWidget>("ListBox1", this)), LabelExplain(NewNamed<QLabel>("LabelExplain", this)),
      DBTreeViewUnit(NewNamed<UnitTreeView>("DBTreeViewUnit", this, UnitTreeView::Marks::CheckBoxes)),
      Button3(NewNamed<QPushButton>("Button3", this, Icon("list-add"), "新增填报单位")),
      Button4(NewNamed<QPushButton>("Button4", this, Icon("list-remove"), "删除选中单位")),
      Button7(NewNamed<QPushButton>("Button7", this, "全选")),
      Button8(NewNamed<QPushButton>("Button8", this, "全不选")),
      ChbShowInfo(NewNamed<QCheckBox>("ChbShowInfo", this, "不选时提示")),
      GroupBox1(NewNamed<QGroupBox>("GroupBox1", this, "填写单位信息")),
      editobjjc(NewNamed<QLineEdit>("editobjjc", GroupBox1)), EditForder(NewNamed<QLineEdit>("EditForder", GroupBox1)),
      EditFuZeRen(NewNamed<QLineEdit>("EditFuZeRen", GroupBox1)),
      EditTianBaoRen(NewNamed<QLineEdit>("EditTianBaoRen", GroupBox1)),
      EditPhone(NewNamed<QLineEdit>("EditPhone", GroupBox1)),
      EditAddress(NewNamed<QLineEdit>("EditAddress", GroupBox1)),
      EditZipCode(NewNamed<QLineEdit>("EditZipCode", GroupBox1)),
      EditEMail(NewNamed<QLineEdit>("EditEMail", GroupBox1)), ComboBox1(NewNamed<QComboBox>("ComboBox1", GroupBox1)),
      ComboBox2(NewNamed<QComboBox>("ComboBox2", GroupBox1)),
      Label12(NewNamed<QLabel>("Label12", GroupBox1, "行业分类：")),
      GroupBox2(NewNamed<QGroupBox>("GroupBox2", this, "打印单位名册")),
      RadioButton1(NewNamed<QRadioButton>("RadioButton1", GroupBox2, "所有单位")),
      RadioButton2(NewNamed<QRadioButton>("RadioButton2", GroupBox2, "选中单位")),
      Button6(NewNamed<QPushButton>("Button6", GroupBox2, "打印")),
      Button1(NewNamed<QPushButton>("Button1", this, Icon("document-save"), "保存")),
      Button2(NewNamed<QPushButton>("Button2", this, Icon("dialog-ok"), "保存退出")), FConnection(connection),
      FCurrentSet(currentSet), FFields{editobjjc,   EditForder,  EditFuZeRen, EditTianBaoRen, EditPhone,
                                       EditAddress, EditZipCode, EditEMail,   ComboBox1,      ComboBox2}
{
    setWindowTitle("维护单位信息");
    BuildDetailsBox();
    BuildRosterBox();
    BuildLayout();
    // Picker has no initialiser and holds no valid pointer before this line.
    Picker = new UnitPicker(this, FFields, connection);
    // Connected last, so that the states set while building, such as the checked boxes, reach no
    // handler, and no handler can run before Picker exists.
    ConnectHandlers();
}

// Puts the widgets into three columns: sets, units, details. The widgets exist already, as
// children of the window or of a group box; the layouts only place them.
void TFormUnitSystem::BuildLayout()
{
    ListBox1->setToolTip("报表信息");
    ListBox1->setFixedWidth(SetListWidth);
    // Markup characters in the explanation appear as typed instead of being read as rich text.
    LabelExplain->setTextFormat(Qt::PlainText);
    LabelExplain->setWordWrap(true);
    LabelExplain->setFixedWidth(SetListWidth);
    LabelExplain->setAlignment(Qt::AlignTop);
    DBTreeViewUnit->setToolTip("单位体系");
    ChbShowInfo->setChecked(true);
    Button1->setToolTip("保存报表单位信息");
    Button1->setEnabled(false);
    Button2->setToolTip("关闭");
    // Enter in a field must not add or delete a unit.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    auto* sets = new QVBoxLayout;
    // Equal stretch factors share the height of the column evenly between the list and its
    // explanation.
    sets->addWidget(ListBox1, 1);
    sets->addWidget(LabelExplain, 1);
    auto* units = new QVBoxLayout;
    units->addWidget(DBTreeViewUnit);
    units->addLayout(Row({Button3, Button4}));
    units->addLayout(Row({Button7, Button8, nullptr, ChbShowInfo}));
    auto* details = new QVBoxLayout;
    details->addWidget(GroupBox1);
    details->addWidget(GroupBox2);
    // Takes up the spare height, so that the group boxes stay at the top and the save buttons at
    // the foot.
    details->addStretch();
    details->addLayout(Row({nullptr, Button1, Button2}));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(sets);
    // Only this column has a stretch factor, so widening the window widens the tree.
    layout->addLayout(units, 1);
    layout->addLayout(details);
    resize(WindowSize);
}

// The rows appear in the order in which they are added. The name and the code go in through addRow
// directly and get no typing limit here; the other line edits go through addEdit, which passes
// their limit to LimitTyping, for example 6 for the EditZipCode row.
void TFormUnitSystem::BuildDetailsBox()
{
    GroupBox1->setFixedWidth(DetailsWidth);
    auto* rows = new QFormLayout(GroupBox1);
    rows->setLabelAlignment(Qt::AlignRight);
    const auto addEdit = [rows](const QString& label, QLineEdit* edit, int limit) {
        rows->addRow(label, edit);
        LimitTyping(edit, limit);
    };
    rows->addRow("单位名称：", editobjjc);
    rows->addRow("单位编码：", EditForder);
    addEdit("负 责 人：", EditFuZeRen, 50);
    addEdit("填报人：", EditTianBaoRen, 50);
    addEdit("联系电话：", EditPhone, 13);
    addEdit("联系地址：", EditAddress, 60);
    addEdit("邮编：", EditZipCode, 6);
    addEdit("电子邮箱：", EditEMail, 32);
    rows->addRow("单位性质：", ComboBox1);
    // The label is passed as a widget, not as text, so that it can be hidden and shown together
    // with its box.
    rows->addRow(Label12, ComboBox2);
    Label12->hide();
    ComboBox2->hide();
}

// Both radio buttons have GroupBox2 as parent, which makes them exclude each other. One is checked
// from the start, so there is always a choice for Button6 to work from.
void TFormUnitSystem::BuildRosterBox()
{
    GroupBox2->setLayout(Row({RadioButton1, RadioButton2, nullptr, Button6}));
    RadioButton1->setChecked(true);
    // Disabling the box disables the radio buttons and Button6 with it, without touching their own
    // enabled flags.
    GroupBox2->setEnabled(false);
}

} // namespace zorvik
