// The line-style picker: a drop-down list that shows a sample of a table line beside each name.
#pragma once

#include "spreadsheet/model/style.h"

#include <QComboBox>
#include <QIcon>
#include <QList>

#include <functional>
#include <memory>

namespace zorvik {

enum TImageComboBoxStyle { isOwnerDrawFixed, isOwnerDrawVariable };

/// Items are texts of the form name=index. An item's sample goes by its position; beyond the eleventh there is none.
class TImageComboBox : public QComboBox {
public:
    explicit TImageComboBox(QWidget* parent = nullptr);

    /// With the variable style, OnMeasureItem may change the height of each item in the list.
    TImageComboBoxStyle ComboStyle = isOwnerDrawFixed;
    std::function<void(int position, int& height)> OnMeasureItem;
    /// Draws the items in place of the samples and names.
    std::function<void(QPainter& painter, int position, const QRect& rect)> OnDrawItem;
    /// The pictures that the items' numbers stand for, for OnDrawItem to use; not owned.
    std::weak_ptr<const QList<QIcon>> Images;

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
