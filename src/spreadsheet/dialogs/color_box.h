// A drop-down list for choosing a colour, or none.
#pragma once

#include <QColor>
#include <QComboBox>

#include <functional>

namespace zorvik {

class ColorBox : public QComboBox {
public:
    // An invalid colour stands for the first item, which is called `noneCaption`.
    ColorBox(const QString& noneCaption, const QColor& color);

    std::function<void()> OnChosen;

    QColor Color() const { return currentData().value<QColor>(); }

private:
    void Offer(const QColor& color);
    void Choose(int index);

    QColor FChosen;
};

} // namespace zorvik
