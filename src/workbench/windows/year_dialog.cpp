/*
 * Lets the user pick the statistics year from a list laid over a picture, and passes it to
 * ChooseStatYear before the dialog is accepted. The constructor fills the list and selects the
 * stored year if the list has it. The button and Enter both lead to RzButton1Click, which keeps
 * the dialog open while no year is selected. Escape is swallowed.
 */
#include "workbench/windows/year_dialog.h"

#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "workbench/core/program_settings.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace zorvik {
namespace {

constexpr QSize StockPictureSize(440, 280);

// Stands in when the picture file cannot be loaded. The font is taken by value, so the new pixel
// size stays in here.
QPixmap StockPicture(QFont font)
{
    QPixmap picture(StockPictureSize);
    QLinearGradient gradient(picture.rect().topLeft(), picture.rect().bottomRight());
    gradient.setColorAt(0, QColor(0x1B, 0x45, 0x78));
    gradient.setColorAt(1, QColor(0x2F, 0x78, 0xC4));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), gradient);
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text is centred in the upper 280 - 80 = 200 pixels, clear of the band at the foot.
    painter.drawText(picture.rect().adjusted(0, 0, 0, -80), Qt::AlignCenter, "工资统计报表");
    return picture;
}

QPalette BandPalette(QPalette palette)
{
    // The alpha of 0xE0, 224 of 255, lets a little of the picture show through.
    palette.setColor(QPalette::Window, QColor(0xEE, 0xF2, 0xF7, 0xE0));
    return palette;
}

} // namespace

TFrmSelYear::TFrmSelYear(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), RzComboBox1(new QComboBox),
      RzButton1(new QPushButton("确    定"))
{
    setObjectName("FrmSelYear");
    setWindowTitle("选择年份");
    const QPixmap picture(ProgramPath("qelmorav.JPG"));
    auto* image = new QLabel;
    image->setObjectName("Image1");
    image->setPixmap(picture.isNull() ? StockPicture(font()) : picture);

    RzComboBox1->setObjectName("RzComboBox1");
    RzComboBox1->setMinimumContentsLength(8);
    RzComboBox1->addItems(ReadYearChoices());
    // Without a stored year the first one is offered, not the default year of the readers.
    const QString stored = ReadStoredStatYear();
    // findText gives -1 for a stored year that is not in the list, and max turns that into 0, the
    // first entry. With an empty list nothing is selected, and RzButton1Click then asks for a
    // year.
    RzComboBox1->setCurrentIndex(stored.isEmpty() ? 0 : std::max(RzComboBox1->findText(stored), 0));
    RzButton1->setObjectName("RzButton1");
    RzButton1->setDefault(true);
    OnClick(RzButton1, [this] { RzButton1Click(); });

    // A light band over the foot of the picture keeps the label legible whatever the picture shows.
    auto* band = new QWidget;
    band->setAutoFillBackground(true);
    band->setPalette(BandPalette(palette()));
    auto* choice = new QHBoxLayout(band);
    choice->setContentsMargins(24, 26, 24, 26);
    choice->setSpacing(10);
    choice->addStretch();
    choice->addWidget(new QLabel("选择年份："));
    choice->addWidget(RzComboBox1);
    choice->addWidget(RzButton1);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(image, 0, 0);
    // Shares the cell of the image and is added after it, so it lies on top. AlignBottom keeps it
    // at its own height.
    layout->addWidget(band, 0, 0, Qt::AlignBottom);

    adjustSize();
    // Needs the final size, hence adjustSize first.
    move(screen()->geometry().center() - rect().center());
}

void TFrmSelYear::keyPressEvent(QKeyEvent* event)
{
    // There is nothing to cancel: the work needs a year.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void TFrmSelYear::RzButton1Click()
{
    const QString year = RzComboBox1->currentText().trimmed();
    if (year.isEmpty())
        return ShowInformation("请选择年份！", "提示");
    // The year is set before accept, so it is in force when the caller goes on.
    ChooseStatYear(year);
    accept();
}

} // namespace zorvik
