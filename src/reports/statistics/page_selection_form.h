// The dialog "选择要统计的页".
#pragma once

#include <QDialog>

#include <optional>

class QPushButton;
class QTreeWidget;

namespace zorvik {

class TSheetBase;

class TFormSelPage : public QDialog {
public:
    /// The book's current page starts ticked.
    TFormSelPage(TSheetBase& sheet, QWidget* parent);

    /// The ticked pages as comma text, in the tree's order.
    QString Pages() const;

    QTreeWidget* const ctvPages;
    QPushButton* const btnAllSelect;
    QPushButton* const btnAllNotSelect;
    QPushButton* const btnOK;
    QPushButton* const btnCancel;

private:
    void TickAll(Qt::CheckState state);
};

/// Nothing when the user cancels.
std::optional<QString> SelectPages(TSheetBase& sheet);

} // namespace zorvik
