// The line-style picker: a drop-down list that shows a sample of a table line beside each name.
#pragma once

#include "spreadsheet/model/style.h"

#include <QComboBox>

namespace zorvik {

/// Items are texts of the form name=index. An item's sample goes by its position; beyond the eleventh there is none.
class TImageComboBox : public QComboBox {
public:
    explicit TImageComboBox(QWidget* parent = nullptr);

    /// Answers the item's position.
    int AddItem(const QString& caption, int index);
    /// The number after "="; -1 without one.
    int GetImageIndex(int position) const;
    QString LabelAt(int position) const;
    LineStyle PickedStyle() const;

    void DrawItem(QPainter& painter, int position, const QRect& rect, const QColor& color) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zorvik
