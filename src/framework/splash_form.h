// The borderless picture shown while the program starts.
#pragma once

#include "platform/busy.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;

namespace zorvik {

class TFormStartImage : public QWidget {
public:
    TFormStartImage();

    /// Takes the picture and its size. Without a readable file the form stays blank at its design size.
    void LoadPicture(const QString& fileName);
    void CenterOnScreen();

    /// The top left corner of a form centred on a screen, halves rounded to even.
    static QPoint CentredPosition(QSize screen, QSize form);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Timer1Timer();

    QLabel* const Image1;
    QTimer Timer1;
    std::optional<CursorScope> FCursor;
};

} // namespace zorvik
