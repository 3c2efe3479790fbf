// A shown spreadsheet control, and the user's hands on it.
#pragma once

#include "spreadsheet/view/cell5.h"
#include "support/testing.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace zorvik {

// Tests reach the document through Doc(), which asks the control for it. The control first stores
// any entry still being typed, so even a plain read through Doc() or Shown ends an edit.
class GridFixture : public testing::Test {
protected:
    GridFixture()
    {
        Control.resize(640, 400);
        Control.show();
        Control.activateWindow();
        // Key and input method events depend on focus, and the window must be active before a
        // widget in it can have it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Control));
        Control.setFocus();
        // Records edits made through the control as "A1=text". Changes written straight to the
        // document, as Put does, are not listed.
        Control.OnChangeCell = [this](CellAddress at, const QString& text) {
            Changes << CellName(at.Pos()) + "=" + text;
        };
    }

    static CellPos Pos(const QString& name) { return ParseCellName(name).value(); }
    static CellAddress At(const QString& name, int sheet = 0) { return {Pos(name).Col, Pos(name).Row, sheet}; }
    static Block Area(const QString& name) { return ParseBlockName(name).value(); }

    Document& Doc() { return Control.Doc(); }
    QString Selected() const { return BlockName(Control.Selection()); }
    // Works on sheet 0 whichever sheet is current.
    void Protect(const QString& name)
    {
        Doc().EditStyles(0, Area(name), [](CellStyle& style) { style.Type = CellType::ReadOnly; });
    }

    // Blocks are written as "1,2;3,4".
    void Put(const QString& corner, const QString& rows)
    {
        // Writes to sheet 0, whereas Shown reads the current sheet. "1,2;3,4" at B2 fills B2, C2,
        // B3 and C3.
        CellAddress at = At(corner);
        for (const QString& row : rows.split(';')) {
            at.Col = Pos(corner).Col;
            for (const QString& text : row.split(',')) {
                Doc().SetValue(at, text.toDouble() != 0 ? CellValue(text.toDouble()) : CellValue(text));
                ++at.Col;
            }
            ++at.Row;
        }
    }

    // Gives texts as displayed, in the notation of Put, so an empty cell shows as nothing between
    // separators.
    QString Shown(const QString& name)
    {
        const Block block = Area(name);
        QStringList rows;
        for (int row = block.Row1; row <= block.Row2; ++row) {
            QStringList texts;
            for (int col = block.Col1; col <= block.Col2; ++col)
                texts << Doc().Book().DisplayText({col, row, Control.CurrentSheet()});
            rows << texts.join(',');
        }
        return rows.join(';');
    }

    // Keys as in "Down, Shift+Right".
    void Press(const QString& keys)
    {
        // Keys are split at comma and space, and each is sent to the grid as a separate click with
        // its modifiers.
        for (const QString& key : keys.split(", ")) {
            const QKeyCombination combination = QKeySequence(key)[0];
            QTest::keyClick(Control.Grid(), combination.key(), combination.keyboardModifiers());
        }
    }
    void Type(const QString& text) { QTest::keyClicks(Control.Grid(), text); }

    QPoint Middle(CellPos pos) const { return Control.CellRect(pos).center(); }
    QPoint Middle(const QString& name) const { return Middle(Pos(name)); }
    void Click(QPoint point, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Control.Grid(), button, keys, point);
    }
    void DoubleClick(QPoint point) { QTest::mouseDClick(Control.Grid(), Qt::LeftButton, {}, point); }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(Control.Grid(), Qt::LeftButton, keys, from);
        // QTest::mouseMove takes neither button nor modifiers, so the move is built by hand with
        // the left button held down.
        QMouseEvent move(QEvent::MouseMove, to, Control.Grid()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(Control.Grid(), &move);
        QTest::mouseRelease(Control.Grid(), Qt::LeftButton, keys, to);
    }

    // Members are destroyed in reverse order, so Control goes first, while the Changes list its
    // callback writes to still exists.
    ScriptedPrompts Prompts;
    QStringList Changes;
    TCell5 Control;
};

} // namespace zorvik
