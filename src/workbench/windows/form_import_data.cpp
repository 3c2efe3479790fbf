/*
 * Builds a dialog of two buttons, each of which closes it with its own result code.
 */
#include "workbench/windows/form_import_data.h"

#include "platform/guard.h"

#include <QBoxLayout>
#include <QPushButton>

namespace zorvik {

TFormImportData::TFormImportData(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormImportData");
    setWindowTitle("接收数据");
    auto* layout = new QHBoxLayout(this);
    const auto add = [&](const char* name, const QString& caption, DialogCode result) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        // Closing the box with Esc also gives Rejected, so a caller has to test for Accepted
        // alone.
        OnClick(button, [this, result] { done(result); });
        layout->addWidget(button);
    };
    add("Button1", "接收", Accepted);
    add("Button2", "取消", Rejected);
}

} // namespace zorvik
