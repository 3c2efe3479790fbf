#include "workbench/windows/add_person_form.h"

#include "workbench/core/set_config.h"
#include "workbench/windows/input_limits.h"

#include <QLineEdit>

namespace zorvik {

TfrmAddPerson::TfrmAddPerson(TADOConnection& connection, const Unit& unit, const TIniFile& config, QWidget* parent)
    : UnitRecordsForm(connection, unit, "select * from A04 where statunit = ? order by X002",
                      {{"X002", "招聘时间", 69},
                       {"X003", "岗位名称", 69},
                       {"X004", "工作职责", 69},
                       {"X005", "学历", 68},
                       {"X006", "专业", 68},
                       {"X007", "政治面貌", 68},
                       {"X009", "招聘人数", 61},
                       {"X010", "类别|应届毕业生", 80},
                       {"X011", "类别|社会在职人员", 87},
                       {"X012", "招聘方式", 68},
                       {"X013", "其他条件", 83}},
                      parent),
      DBEdit1(AddEdit("DBEdit1", "X002", "招聘时间:")), DBEdit2(AddEdit("DBEdit2", "X003", "*岗位名称:")),
      DBEdit3(AddEdit("DBEdit3", "X004", "工作职责:")),
      DBComboBox1(AddList("DBComboBox1", "X005", "学历:", ReadPickList(config, "学历"))),
      DBComboBox2(AddEdit("DBComboBox2", "X006", "专业:")),
      DBComboBox3(AddList("DBComboBox3", "X007", "政治面貌:", ReadPickList(config, "政治面貌"))),
      DBEdit4(AddEdit("DBEdit4", "X010", "应届毕业生:")), DBEdit5(AddEdit("DBEdit5", "X011", "社会人员:")),
      DBEdit6(AddEdit("DBEdit6", "X012", "招聘方式:")), DBEdit7(AddEdit("DBEdit7", "X013", "其他条件:"))
{
    setWindowTitle("事业单位公开招聘计划");
    for (QLineEdit* count : {DBEdit4, DBEdit5}) {
        AllowDigitsOnly(count);
        count->setPlaceholderText("(人数)");
    }
}

void TfrmAddPerson::ADOQuery1BeforePost()
{
    ADOQuery1.SetField("X009",
                       qint64{ADOQuery1.FieldByName("X010").AsInteger()} + ADOQuery1.FieldByName("X011").AsInteger());
}

} // namespace zorvik
