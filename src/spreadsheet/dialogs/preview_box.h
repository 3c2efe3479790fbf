// A white box in a dialog that shows what the command is about to put into the book.
#pragma once

#include <QPainter>
#include <QWidget>

#include <functional>

namespace zorvik {

class PreviewBox final : public QWidget {
public:
    using QWidget::QWidget;

    std::function<void(QPainter&, const QRect&)> OnPaint;

    // Repaints whenever the field sends the signal.
    template <typename Field, typename Signal>
    void Follow(Field* field, Signal signal)
    {
        connect(field, signal, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(Qt::white);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        OnPaint(painter, rect());
    }
};

} // namespace zorvik
