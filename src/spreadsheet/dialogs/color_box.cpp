/*
 * Fills a combo box with a "none" item, the common colours and a last item that opens the full
 * colour dialog. A user's pick goes through Choose to Offer, which selects the colour, adding it
 * if needed, and then OnChosen is called.
 */
#include "spreadsheet/dialogs/color_box.h"

#include "platform/guard.h"
#include "platform/prompts.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace zorvik {
namespace {

constexpr QSize SwatchSize(28, 14);

constexpr struct {
    const char* Name;
    QRgb Value;
} CommonColors[] = {
    {"黑色", 0x000000}, {"灰色", 0x808080}, {"红色", 0xFF0000}, {"深红", 0xC00000},
    {"橙色", 0xFF9900}, {"黄色", 0xFFFF00}, {"绿色", 0x008000}, {"蓝色", 0x0000FF},
    {"深蓝", 0x1F3864}, {"紫色", 0x7030A0}, {"浅灰", 0xE7E6E6}, {"浅红", 0xFCE4D6},
    {"浅黄", 0xFFF2CC}, {"浅绿", 0xE2EFDA}, {"浅蓝", 0xDDEBF7}, {"白色", 0xFFFFFF},
};

QIcon Swatch(const QColor& color)
{
    QPixmap picture(SwatchSize);
    picture.fill(Qt::gray);
    // Leaves a grey frame one pixel wide, without which the white swatch would vanish.
    QPainter(&picture).fillRect(picture.rect().adjusted(1, 1, -1, -1), color);
    return picture;
}

} // namespace

ColorBox::ColorBox(const QString& noneCaption, const QColor& color)
{
    setIconSize(SwatchSize);
    addItem(noneCaption);
    for (const auto& common : CommonColors)
        addItem(Swatch(common.Value), common.Name, QColor(common.Value));
    addItem("其他颜色...");
    Offer(color);
    connect(this, &QComboBox::activated, this, Guarded([this](int index) { Choose(index); }));
}

void ColorBox::Offer(const QColor& color)
{
    // New colours go in before "其他颜色...", which must stay last because Choose recognises it by its
    // position.
    if (color.isValid() && findData(color) < 0)
        insertItem(count() - 1, Swatch(color), color.name().toUpper(), color);
    setCurrentIndex(color.isValid() ? findData(color) : 0);
    FChosen = color;
}

void ColorBox::Choose(int index)
{
    QColor color = Color();
    if (index == count() - 1) {
        QColorDialog dialog(FChosen.isValid() ? FChosen : Qt::white, this);
        if (!ShowModal(dialog)) {
            // The box already stands on the last item, so a cancelled dialog has to put the former
            // choice back.
            Offer(FChosen);
            return;
        }
        // Colours compare equal only in the same colour model, which findData relies on.
        color = dialog.currentColor().toRgb();
    }
    Offer(color);
    if (OnChosen)
        OnChosen();
}

} // namespace zorvik
