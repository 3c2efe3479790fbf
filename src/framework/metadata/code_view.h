// The rows of a code query (objid, parentid, objname, objjc) as a tree, or as a list of those that match a text.
#pragma once

#include "data/ado_query.h"

#include <QStackedWidget>

#include <functional>

class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace zorvik {

/// The highlighted entry is the query's current record.
class CodeView : public QStackedWidget {
public:
    struct Options {
        /// "name - code" instead of "code - name".
        bool NameFirst = false;
        /// A search also matches the beginning of the column objpy, the name's initials, where the query has it.
        bool SearchInitials = false;
    };

    /// The query must stay alive as long as the view is in use.
    CodeView(TADOQuery& query, Options options, QWidget* parent = nullptr);

    /// An entry was double-clicked, or Enter pressed.
    std::function<void()> OnChoose;

    /// Lists the entries whose code begins with the text or whose name contains it. The empty text shows the tree of
    /// all entries. Call it again after opening the query anew.
    void SetSearchText(const QString& text);
    /// Highlights the query's current record after the caller has moved it.
    void ShowCurrentRecord();
    /// Hands a key that was pressed elsewhere to the tree or the list, whichever is shown.
    void SendKey(int key);

    QTreeWidget* const Tree;
    QTreeWidget* const List;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* Shown() const;
    void Fill(QTreeWidget& view);
    void Choose();

    TADOQuery& FQuery;
    const Options FOptions;
    /// The shown items, by record number less one.
    QList<QTreeWidgetItem*> FItems;
};

} // namespace zorvik
