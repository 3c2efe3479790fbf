// The main window, shown off screen on a fresh sample installation, and the user's ways of working in it.
#pragma once

#include "sheet/cell5_control.h"
#include "support/data/test_database.h"
#include "support/data/write_faults.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/cell_refs.h"
#include "workbench/windows/form_main.h"
#include "workbench/windows/unit_tree_view.h"

#include <QAction>
#include <QTest>

#include <memory>

namespace zorvik {

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() { Start(); }

    void Start()
    {
        Form.reset();
        Form = std::make_unique<TFormMain>();
        Form->SkipYearDialog = true;
        Form->FormShow();
        Form->show();
        QCoreApplication::processEvents();
    }

    void Run(const QString& command) { Form->Command(command).trigger(); }

    void ClickUnit(int objId)
    {
        UnitTreeView& tree = *Form->DBTreeViewUnit;
        tree.scrollToItem(tree.NodeOf(objId));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.NodeOf(objId)).center());
    }

    /// Enters a text into a cell such as "D12" as the user would.
    void Type(int page, const QString& cell, const QString& text)
    {
        Form->Sheet().SetCurrentSheet(page);
        EXPECT_EQ(Form->Sheet().Dispatch268(text, ParseCellRef(cell).Col, ParseCellRef(cell).Row), 1);
    }

    QString Text(int page, const QString& cell) const
    {
        return Form->Sheet().GetCellText(ParseCellRef(cell).Col, ParseCellRef(cell).Row, page);
    }

    QString Rows(const QString& sql) const { return RowsText(Form->ADOConnection.Query(sql)); }
    int Selected() const { return Form->SelectedUnit().ObjId; }

    WriteFaults Faults;
    SampleInstallation Installation;
    ScriptedPrompts Prompts;
    std::unique_ptr<TFormMain> Form;
};

} // namespace zorvik
