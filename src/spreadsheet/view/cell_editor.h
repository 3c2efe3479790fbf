// The box in which an entry is typed. The keyboard focus stays with the grid, which passes its input on: moving the
// focus at the first keystroke would break off an input method's composition.
#pragma once

#include "spreadsheet/model/address.h"

#include <QPlainTextEdit>

namespace zorvik {

class CellEditor : public QPlainTextEdit {
public:
    explicit CellEditor(QWidget* grid);

    // Started by typing, so that the arrow keys finish it; otherwise they move within the text.
    bool Replacing = false;

    void Open(CellAddress at, const QString& text, const QFont& font);
    void Close();
    bool IsOpen() const { return FOpen; }
    CellAddress Address() const { return FAddress; }
    QString Text() const { return document()->toRawText().replace(QChar::ParagraphSeparator, '\n'); }
    // An untouched entry leaves its cell alone, even one that shows empty while a composition is under way.
    bool IsUntouched() const { return !document()->isModified(); }

    // Covers the cell, and grows beyond it with the text.
    void Cover(const QRect& cell);
    void Receive(QEvent& input);

    // Whether a formula is being typed and a reference could come next.
    bool AwaitsReference() const;
    // Puts the reference in, in place of the one put in last when nothing has been typed since.
    void PointAt(const Block& block);

private:
    void Fit();
    bool FollowsPointedReference() const;

    bool FOpen = false;
    CellAddress FAddress;
    QRect FCell;
    QString FPointed;
};

} // namespace zorvik
