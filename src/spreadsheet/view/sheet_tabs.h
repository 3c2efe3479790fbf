// The tabs under the grid, with a button for the list of all sheets.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QTabBar;
class QToolButton;

namespace zorvik {

class SheetTabs : public QWidget {
public:
    explicit SheetTabs(QWidget* parent);

    // A tab becomes the current one only through Display: the owner decides.
    std::function<void(int sheet)> OnChosen;
    std::function<void(QPoint globalPos)> OnTabMenu;
    std::function<void(QPoint globalPos)> OnListMenu;
    std::function<bool(int sheet)> OnAllowRename;
    std::function<void(int sheet, const QString& label)> OnRenamed;

    void Display(const QStringList& labels, int current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HandleMouse(const QMouseEvent& event);
    void BeginRename(int sheet);
    void FinishRename();

    QToolButton* const FListButton;
    QTabBar* const FBar;
    QLineEdit* const FRenameEdit;
    QStringList FLabels;
    int FRenamed = -1;
};

} // namespace zorvik
