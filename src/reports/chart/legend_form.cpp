/*
 * Shows chart settings in a dialog of fixed size: a coloured swatch for each category, and the
 * start row, start column and SQL in a part that is hidden at first. The constructor builds the
 * widgets from the given settings, and ShowDetails then switches between the short and the tall
 * form. FDetails lies inside FPanel, so enabling or disabling FPanel reaches the swatches and the
 * details alike.
 */
#include "reports/chart/legend_form.h"

#include "platform/guard.h"
#include "platform/named_widget.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvik {
namespace {

constexpr int FormWidth = 320, ShortHeight = 322, TallHeight = 474;
constexpr int SwatchHeight = 22;
// In the order of ChartSettings::Colours, since one index picks both the caption and the colour.
constexpr std::array<const char*, ChartCategoryCount> CategoryCaptions{"优：", "良：", "中：",
                                                                       "次：", "差：", "在修："};

QGroupBox* MakeColourBox(const ChartSettings& settings, QWidget* parent)
{
    auto* box = NewNamed<QGroupBox>("GB_ColorBox", parent, "设置颜色");
    auto* layout = new QFormLayout(box);
    for (int index = 0; index < ChartCategoryCount; ++index) {
        auto* swatch = new QFrame(box);
        swatch->setObjectName(QString("ColorEdit%1").arg(index + 1));
        swatch->setFrameShape(QFrame::Box);
        swatch->setFixedHeight(SwatchHeight);
        QPalette palette;
        // Without a colour group, setColor sets all groups, so a swatch keeps its colour while the
        // panel is disabled.
        palette.setColor(QPalette::Window, settings.Colours[index]);
        swatch->setPalette(palette);
        // A child widget doesn't paint its Window colour by itself, so without this the swatch
        // would be an empty frame.
        swatch->setAutoFillBackground(true);
        layout->addRow(CategoryCaptions[index], swatch);
    }
    return box;
}

} // namespace

// FDetails takes FPanel as its parent, so FPanel must stay declared before FDetails in the class.
TFormSetZuv_Chart::TFormSetZuv_Chart(const ChartSettings& settings, QWidget* parent)
    : QDialog(parent), FPanel(new QWidget(this)), FDetails(new QWidget(FPanel))
{
    setWindowTitle("设置");
    auto* details = new QFormLayout(FDetails);
    details->setContentsMargins({});
    details->addRow("数据开始行：", NewNamed<QLineEdit>("Edt_BeginRow", FDetails, QString::number(settings.BeginRow)));
    details->addRow("数据开始列：", NewNamed<QLineEdit>("Edt_BeginCol", FDetails, QString::number(settings.BeginCol)));
    details->addRow("SQL语句：", NewNamed<QPlainTextEdit>("Memo_SQL", FDetails, settings.Sql));

    // Read-only, but there to be read: its captions are not to turn grey.
    QPalette readable = palette();
    readable.setColor(QPalette::Disabled, QPalette::WindowText, readable.color(QPalette::Active, QPalette::WindowText));
    FPanel->setPalette(readable);
    auto* panel = new QVBoxLayout(FPanel);
    panel->addWidget(MakeColourBox(settings, FPanel));
    panel->addWidget(FDetails, 1);

    auto* buttons = new QDialogButtonBox(this);
    OnClick(buttons->addButton("确定", QDialogButtonBox::AcceptRole), [this] { accept(); });
    OnClick(buttons->addButton("取消", QDialogButtonBox::RejectRole), [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPanel);
    layout->addWidget(buttons);

    OnClick(addAction({}, Qt::CTRL | Qt::ALT | Qt::Key_E), [this] { ShowDetails(FDetails->isHidden()); });
    // Comes last, because it acts on the finished panel and gives the dialog its first size.
    ShowDetails(false);
}

void TFormSetZuv_Chart::ShowDetails(bool show)
{
    FDetails->setVisible(show);
    FPanel->setEnabled(show);
    setFixedSize(FormWidth, show ? TallHeight : ShortHeight);
}

} // namespace zorvik
