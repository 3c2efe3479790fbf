/*
 * Provides a window that shows a book under a print menu, and a way to open a template that throws
 * on failure. The menu is made in SetBook, since its entries act on the sheet given there.
 */
#include "reports/output/print_window.h"

#include "platform/error.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "sheet/sheet_base.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace zorvik {
namespace {

constexpr QSize WindowSize(1000, 680);

} // namespace

PrintWindow::PrintWindow(QWidget* parent, const QString& caption) : QMainWindow(parent)
{
    setWindowTitle(caption);
    const QRect desktop = screen()->availableGeometry();
    // A screen smaller than the preferred size limits the window, which is then centred in the
    // space left free by the desktop.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, WindowSize.boundedTo(desktop.size()), desktop));
}

void PrintWindow::SetBook(QWidget* view, TSheetBase& sheet, Prints prints)
{
    // The window takes ownership of the view. The menu entries keep a reference to the sheet,
    // which must live as long as they can be clicked.
    setCentralWidget(view);
    QMenu* menu = menuBar()->addMenu("打印");
    const auto add = [menu](const char* name, const QString& caption, const char* icon, std::function<void()> handler) {
        QAction* item = menu->addAction(Icon(icon), caption);
        item->setObjectName(name);
        OnClick(item, std::move(handler));
        return item;
    };
    add("N3", "页面设置", "configure", [&sheet] { sheet.PageSetup(); });
    add("N2", "打印预览", "document-print-preview", [&sheet] { sheet.PrintPreview(); });
    add("N4", "打印(&P)", "document-print", [&sheet, prints] {
        if (prints == Prints::AllSheets)
            sheet.PrintAllSheets();
        else
            sheet.Print(PrintMode::WithDialog, sheet.GetCurrentSheet());
    })->setShortcut(Qt::CTRL | Qt::Key_P);
}

void OpenTemplate(TSheetBase& sheet, const QString& fileName)
{
    if (!sheet.OpenFile(fileName, {}))
        throw Error(QString("无法打开文件“%1”：文件不存在、已损坏或设有密码。").arg(fileName));
}

} // namespace zorvik
