#include "workbench/windows/finance_input_form.h"

#include "platform/error.h"
#include "platform/prompts.h"
#include "workbench/core/set_config.h"
#include "workbench/core/tables.h"

#include <QComboBox>
#include <QLineEdit>

namespace zorvik {
namespace {

/// The pages for which a key <category><page name> names the cell of a total.
QStringList PagesWithTotals(const TIniFile& config)
{
    const QStringList keys = config.ReadSection("system");
    QStringList pages;
    for (const QString& category : ReadPickList(config, "项目分类"))
        for (const QString& key : keys)
            if (!category.isEmpty() && key.startsWith(category))
                pages << key.mid(category.size());
    pages.removeDuplicates();
    return pages;
}

} // namespace

TfrmFinanceInput::TfrmFinanceInput(TADOConnection& connection, const Unit& unit, const TIniFile& config,
                                   bool reviewMode, QWidget* parent)
    : UnitRecordsForm(connection, unit,
                      "select * from " + TableSet{reviewMode}.Allowances() + " where statunit = ? order by X003",
                      {{"X002", "报表名称", 60},
                       {"X003", "津补贴或其它项目", 139},
                       {"X004", "项目分类", 75},
                       {"statsum", "合计", 69},
                       {"statavg", "标准", 69},
                       {"statpernum", "人数", 77},
                       {"statmonnum", "月数", 71}},
                      parent),
      DBEdit4(AddList("DBEdit4", "X002", "报表名称:", PagesWithTotals(config))),
      DBEdit1(AddEdit("DBEdit1", "X003", "津补贴或其它项目:")),
      DBComboBox1(AddList("DBComboBox1", "X004", "项目分类:", {"津补贴", "其它"})),
      DBEdit2(AddEdit("DBEdit2", "statsum", "合计(万元):")), DBEdit6(AddEdit("DBEdit6", "statavg", "标准(元):")),
      DBEdit3(AddEdit("DBEdit3", "statpernum", "人数(个):")), DBEdit7(AddEdit("DBEdit7", "statmonnum", "月数(个):"))
{
    setWindowTitle("单位津补贴及其它补贴维护");
}

void TfrmFinanceInput::ADOQuery1BeforePost()
{
    const auto require = [this](const QString& field, QWidget* editor, const QString& message) {
        if (!ADOQuery1.FieldByName(field).AsTrimmed().isEmpty())
            return;
        editor->setFocus();
        ShowInformation(message, "提示");
        throw SilentAbort();
    };
    require("X002", DBEdit4, "报表名称必须填写");
    require("X003", DBEdit1, "津补贴或其它项目必须填写");
    require("X004", DBComboBox1, "项目分类必须填写");
}

} // namespace zorvik
