/*
 * Draws a combo box whose items show a line sample beside a name, both in the open list and in the
 * closed box. The delegate paints a list row's background and then calls the picker's DrawItem,
 * which paintEvent also uses for the current item. The item's text holds name and number, while
 * the sample and the picked style depend on the position alone. Items must therefore be added in
 * the order of the line styles.
 */
#include "sheet/frame/image_combo_box.h"

#include "platform/format.h"
#include "spreadsheet/view/border_lines.h"

#include <QAbstractItemView>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace zorvik {
namespace {

constexpr int PickerWidth = 132;
constexpr int ListWidth = 210;
constexpr int ItemHeight = 20;
constexpr int Margin = 4;
constexpr int StyleCount = 11;

LineStyle StyleAt(int position)
{
    // Position 0 is Thin and position 1 the value after it, so the styles must have consecutive
    // values in the enumeration.
    return static_cast<LineStyle>(static_cast<int>(LineStyle::Thin) + position);
}

class SampleDelegate : public QStyledItemDelegate {
public:
    explicit SampleDelegate(TImageComboBox& picker) : QStyledItemDelegate(&picker), FPicker(picker) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // DrawItem paints no background, so the row is filled here first, and the text colour
        // passed on has to match the selection.
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        FPicker.DrawItem(*painter, index.row(), option.rect,
                         option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The callback receives the usual height and may leave it unchanged.
        int height = ItemHeight;
        if (FPicker.ComboStyle == isOwnerDrawVariable && FPicker.OnMeasureItem)
            FPicker.OnMeasureItem(index.row(), height);
        return {ListWidth, height};
    }

private:
    const TImageComboBox& FPicker;
};

} // namespace

TImageComboBox::TImageComboBox(QWidget* parent) : QComboBox(parent)
{
    // The picker is the delegate's parent and so outlives the reference the delegate holds to it.
    setItemDelegate(new SampleDelegate(*this));
    setMaxVisibleItems(StyleCount);
    view()->setMinimumWidth(ListWidth);
}

int TImageComboBox::AddItem(const QString& caption, int index)
{
    addItem(caption + '=' + QString::number(index));
    return count() - 1;
}

int TImageComboBox::GetImageIndex(int position) const
{
    // Takes what follows the first "=": "abc=3" gives 3, and a text that yields no number gives
    // -1.
    return ParseInteger(itemText(position).section('=', 1)).value_or(-1);
}

QString TImageComboBox::LabelAt(int position) const
{
    // "abc=3" is shown as "abc". An item without a valid number is shown whole, even if it
    // contains "=".
    return GetImageIndex(position) >= 0 ? itemText(position).section('=', 0, 0) : itemText(position);
}

LineStyle TImageComboBox::PickedStyle() const
{
    return StyleAt(currentIndex());
}

void TImageComboBox::DrawItem(QPainter& painter, int position, const QRect& rect, const QColor& color) const
{
    if (OnDrawItem)
        return OnDrawItem(painter, position, rect);

    // The name has the last third, and more where it would not fit there.
    const QString label = LabelAt(position);
    // In a row 210 wide the name gets 210 / 3 + 7 = 77. A name 90 wide gets 90, and the sample
    // line shrinks by the difference.
    const int labelWidth = std::max(rect.width() / 3 + 7, painter.fontMetrics().horizontalAdvance(label));
    const QRect labelRect = rect.adjusted(rect.width() - labelWidth, 0, 0, 0);

    // The list's painter is shared with the view, so the pen is put back after use.
    painter.save();
    painter.setPen(color);
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, label);
    // The position is -1 while nothing is selected, and then no sample is drawn.
    if (position >= 0 && position < StyleCount) {
        painter.setPen(BorderPen(StyleAt(position), color));
        painter.drawLine(rect.left() + Margin, rect.center().y(), labelRect.left() - Margin, rect.center().y());
    }
    painter.restore();
}

QSize TImageComboBox::sizeHint() const
{
    // The width is fixed, so long item texts do not widen the toolbar.
    return {PickerWidth, QComboBox::sizeHint().height()};
}

void TImageComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The style draws just the frame and arrow. Its own label is left out, as it would show the
    // raw text with "=" and the number.
    DrawItem(painter, currentIndex(),
             style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this),
             palette().color(QPalette::ButtonText));
}

} // namespace zorvik
