// The frame of the control's small dialogs: the caller's fields above "确定" and "取消".
#pragma once

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QFormLayout;

namespace zorvik {

class CommandDialog : public QDialog {
public:
    CommandDialog(QWidget* parent, const QString& caption);

    // Carries the command out. What it throws is shown, and the dialog stays open for the entry to be corrected.
    std::function<void()> OnConfirm;

    QFormLayout& Form() { return *FForm; }
    // A further button that closes the dialog as confirmed once its action has run.
    void AddButton(const QString& caption, const QString& name, std::function<void()> action);

    // A new field of that object name, in a row of its own.
    template <typename Field>
    Field* AddField(const QString& label, const QString& name)
    {
        auto* field = new Field(this);
        AddRow(label, name, field);
        return field;
    }

    void accept() override;

private:
    void AddRow(const QString& label, const QString& name, QWidget* field);

    QFormLayout* FForm;
    QDialogButtonBox* FButtons;
};

} // namespace zorvik
