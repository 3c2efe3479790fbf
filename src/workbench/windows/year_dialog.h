// The dialog in which the statistics year is chosen at start-up.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zorvik {

class TFrmSelYear : public QDialog {
public:
    explicit TFrmSelYear(QWidget* parent = nullptr);

    QComboBox* const RzComboBox1;
    QPushButton* const RzButton1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RzButton1Click();
};

} // namespace zorvik
