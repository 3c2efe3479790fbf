/*
 * Shows the pages of one sheet on screen as they would come out on paper. RunPrintPreview copies
 * the book and builds a PreviewWindow on the copy, which is shown only if there is something to
 * print. The page buttons and the zoom box end in GoTo, which keeps the position label and the
 * button states in step and hands page and zoom to PaperView. PaperView derives its scale from its
 * own size or from the chosen percentage and lets PagePainter draw the page.
 */
#include "spreadsheet/dialogs/output_commands.h"

#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/prompts.h"
#include "spreadsheet/view/page_painter.h"
#include "spreadsheet/view/printing.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int Gap = 16;
// The page is laid out as finely as on a printer and then reduced, so that lines break at the same words.
constexpr double LayoutResolution = 1200;
// Neither value can be a percentage, so one int carries both kinds of zoom through the combo box
// data. Refit relies on percentages being the only positive values.
constexpr int WholePage = 0;
constexpr int PageWidth = -1;

// One sheet of paper on a grey desk.
class PaperView final : public QWidget {
public:
    explicit PaperView(const PagePainter& pages) : FPages(pages) {}

    // A percentage, WholePage or PageWidth.
    void Show(int page, int zoom)
    {
        FPage = page;
        FZoom = zoom;
        Refit();
        update();
    }

protected:
    // With PageWidth the scale follows the width, so a new width calls for a new minimum height.
    void resizeEvent(QResizeEvent*) override { Refit(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::gray);
        QRect paper({}, (FPages.Pages().Paper * Scale()).toSize());
        paper.moveCenter(rect().center());
        painter.fillRect(paper.translated(3, 3), Qt::darkGray);
        painter.fillRect(paper, Qt::white);
        painter.setClipRect(paper);
        painter.setRenderHints(QPainter::SmoothPixmapTransform);
        painter.translate(paper.topLeft());
        // Brings layout units down to screen pixels: at 50% it is half of PixelsPerInch / 1200.
        const double reduction = Scale() * PixelsPerInch / LayoutResolution;
        painter.scale(reduction, reduction);
        FPages.Paint(painter, FPage, LayoutResolution);
    }

private:
    // The factor from paper size to screen pixels, 1 at 100%. The fitting modes leave Gap on both
    // sides: in a view 832 wide, paper 400 wide gets (832 - 32) / 400 = 2. WholePage takes the
    // smaller ratio so that neither direction overflows.
    double Scale() const
    {
        const QSizeF paper = FPages.Pages().Paper;
        const double across = (width() - 2 * Gap) / paper.width();
        const double down = (height() - 2 * Gap) / paper.height();
        return FZoom == WholePage ? std::min(across, down) : FZoom == PageWidth ? across : FZoom / 100.0;
    }

    void Refit()
    {
        const QSize needed = (FPages.Pages().Paper * Scale()).toSize() + QSize(2 * Gap, 2 * Gap);
        // The scroll area stretches the view to its viewport but not below this minimum. A fitted
        // direction gets 0, or the view could not shrink again with the window. Paper of 800 by
        // 1100 at 200% needs 1632 by 2232.
        setMinimumSize(FZoom > 0 ? needed.width() : 0, FZoom != WholePage ? needed.height() : 0);
    }

    const PagePainter& FPages;
    int FPage = 0;
    int FZoom = WholePage;
};

class PreviewWindow final : public QDialog {
public:
    PreviewWindow(QWidget* parent, const Workbook& book, int sheet)
        : QDialog(parent, Qt::Window), FPages(book, sheet), FPaper(new PaperView(FPages))
    {
        setWindowTitle("打印预览 - " + book.SheetAt(sheet).Label);
        resize(screen()->availableSize() * 0.85);
        FTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The action keeps a reference to the book, which must therefore outlive the window. The
        // window closes only when PrintSheet returns true.
        AddTool("打印", "document-print", QKeySequence::Print, [this, &book, sheet] {
            if (PrintSheet(book, sheet, true))
                accept();
        });
        FTools->addSeparator();
        AddPageTools();
        FTools->addSeparator();
        AddZoomTool();
        FTools->addSeparator();
        AddTool("关闭", "dialog-close", {}, [this] { reject(); });

        FScroller->setWidget(FPaper);
        FScroller->setWidgetResizable(true);
        FScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // or fitting the width could flip it for ever
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->setSpacing(0);
        layout->addWidget(FTools);
        layout->addWidget(FScroller);
        FScroller->setFocus();
        GoTo(0);
    }

    int PageCount() const { return FPages.Pages().PageCount(); }

private:
    QAction* AddTool(const QString& text, const QString& icon, const QKeySequence& key, std::function<void()> action)
    {
        QAction* tool = FTools->addAction(Icon(icon), text);
        tool->setObjectName(icon);
        tool->setShortcut(key);
        OnClick(tool, std::move(action));
        return tool;
    }

    void AddPageTools()
    {
        FBackward = {AddTool("首页", "go-first", Qt::Key_Home, [this] { GoTo(0); }),
                     AddTool("上一页", "go-previous", Qt::Key_PageUp, [this] { GoTo(FPage - 1); })};
        FPosition->setObjectName("Position");
        FPosition->setContentsMargins(Gap / 2, 0, Gap / 2, 0);
        FTools->addWidget(FPosition);
        FForward = {AddTool("下一页", "go-next", Qt::Key_PageDown, [this] { GoTo(FPage + 1); }),
                    AddTool("末页", "go-last", Qt::Key_End, [this] { GoTo(PageCount() - 1); })};
    }

    void AddZoomTool()
    {
        FZoom->setObjectName("Zoom");
        FZoom->addItem("整页", WholePage);
        FZoom->addItem("页宽", PageWidth);
        for (const int percent : {50, 75, 100, 150, 200})
            FZoom->addItem(QString("%1%").arg(percent), percent);
        FTools->addWidget(FZoom);
        // Connected after the items are in, since adding the first item to an empty box already
        // changes the current index and would call GoTo too early.
        connect(FZoom, &QComboBox::currentIndexChanged, this, Guarded([this] { GoTo(FPage); }));
    }

    // Takes a page counted from 0 and does not clamp it: disabling the buttons at either end is
    // what keeps FPage - 1 and FPage + 1 in range. Of three pages, page 0 disables the backward
    // pair and page 2 the forward pair.
    void GoTo(int page)
    {
        FPage = page;
        FPosition->setText(QString("第 %1 页，共 %2 页").arg(page + 1).arg(PageCount()));
        for (QAction* tool : std::as_const(FBackward))
            tool->setEnabled(page > 0);
        for (QAction* tool : std::as_const(FForward))
            tool->setEnabled(page < PageCount() - 1);
        FPaper->Show(page, FZoom->currentData().toInt());
        FScroller->verticalScrollBar()->setValue(0);
    }

    const PagePainter FPages;
    PaperView* const FPaper;
    QToolBar* const FTools = new QToolBar;
    QScrollArea* const FScroller = new QScrollArea;
    QLabel* const FPosition = new QLabel;
    QComboBox* const FZoom = new QComboBox;
    QList<QAction*> FBackward;
    QList<QAction*> FForward;
    int FPage = 0;
};

} // namespace

void RunPrintPreview(QWidget* parent, const Workbook& book, int sheet)
{
    // Declared before the window so that it is destroyed after it; the window and its print action
    // refer to this copy.
    const Workbook snapshot = book;
    PreviewWindow window(parent, snapshot, sheet);
    // An empty sheet still gets a window, but as it is not shown, no page 0 is ever painted.
    if (window.PageCount() == 0)
        ShowInformation("当前表页没有可打印的内容。");
    else
        ShowModal(window);
}

} // namespace zorvik
