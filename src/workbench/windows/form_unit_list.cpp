#include "workbench/windows/form_unit_list.h"

#include "platform/busy.h"
#include "platform/named_widget.h"
#include "reports/frame/frame_cell.h"
#include "workbench/core/program_settings.h"

#include <algorithm>

namespace zorvik {
namespace {

// Row and column 0 are the headers, which are not printed.
int ReadStart(const QString& key)
{
    return std::max(SettingsIni().ReadInteger("其他", key, 1), 1);
}

} // namespace

TFormUnitList::TFormUnitList(QWidget* parent)
    : PrintWindow(parent, "打印单位名册"), FrameCell1(NewNamed<TFrameCell>("FrameCell1", this))
{
    setObjectName("FormUnitList");
    SetBook(FrameCell1, FrameCell1->Sheet(), Prints::AllSheets);
}

void TFormUnitList::FillRoster(TADOQuery& query, const QString& templatePath)
{
    const CursorScope busy;
    OpenTemplate(FrameCell1->Sheet(), templatePath);
    int endRow = 0;
    int endCol = 0;
    FrameCell1->FillQueryWithSpecials(ReadStart("单位名册起始列号"), ReadStart("单位名册起始行号"), 1, query, endRow,
                                      endCol);
}

} // namespace zorvik
