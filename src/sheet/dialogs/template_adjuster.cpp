/*
 * Puts a spreadsheet control into a window of its own, with a menu to save the book or close the
 * window. The window opens no file itself: whoever uses it loads the book into Cell51, and saving
 * goes by the file name which that book carries. Closing from the menu does not save first.
 */
#include "sheet/dialogs/template_adjuster.h"

#include "platform/guard.h"
#include "platform/prompts.h"
#include "spreadsheet/view/cell5.h"

#include <QAction>
#include <QMenuBar>

namespace zorvik {
namespace {

constexpr QSize WindowSize(900, 600);

} // namespace

TfrmHeigthSet::TfrmHeigthSet() : Cell51(new TCell5(this))
{
    setWindowTitle("文档模板调整");
    resize(WindowSize);
    Cell51->setObjectName("Cell51");
    Cell51->WorkbookReadonly = true;
    setCentralWidget(Cell51);

    QMenu* menu = menuBar()->addMenu("文件");
    const auto add = [menu](const char* name, const QString& caption, std::function<void()> handler) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        OnClick(item, std::move(handler));
    };
    add("N2", "保存文档模板", [this] { N2Click(); });
    add("N3", "退出", [this] { close(); });
}

void TfrmHeigthSet::N2Click()
{
    const QString fileName = Cell51->Doc().FileName();
    // A book without a file name has nowhere to go, so the command ends without a message.
    if (fileName.isEmpty())
        return;
    if (RunIgnoringErrors([&] { Cell51->Doc().Save(fileName); }))
        ShowInformation("文档模板保存成功", "提示");
    else
        ShowError("文档模板保存失败", "提示");
}

} // namespace zorvik
