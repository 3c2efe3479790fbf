#include "framework/metadata/code_view.h"

#include "platform/guard.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace zorvik {
namespace {

constexpr int RecNoRole = Qt::UserRole;

bool Matches(Record entry, const QString& text, bool byInitials)
{
    return entry["objname"].AsTrimmed().startsWith(text, Qt::CaseInsensitive) ||
           entry["objjc"].AsString().contains(text, Qt::CaseInsensitive) ||
           (byInitials && entry["objpy"].AsTrimmed().startsWith(text, Qt::CaseInsensitive));
}

bool IsWithin(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor)
{
    while (item && item != ancestor)
        item = item->parent();
    return item != nullptr;
}

} // namespace

CodeView::CodeView(TADOQuery& query, Options options, QWidget* parent)
    : QStackedWidget(parent), Tree(new QTreeWidget), List(new QTreeWidget), FQuery(query), FOptions(options)
{
    List->setRootIsDecorated(false);
    for (QTreeWidget* view : {Tree, List}) {
        view->setHeaderHidden(true);
        view->setUniformRowHeights(true);
        view->setExpandsOnDoubleClick(false);
        view->installEventFilter(this);
        addWidget(view);
        connect(view, &QTreeWidget::currentItemChanged, this, Guarded([this](QTreeWidgetItem* item) {
                    if (item && FQuery.Active())
                        FQuery.SetRecNo(item->data(0, RecNoRole).toInt());
                }));
        connect(view, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
    }
}

QTreeWidget* CodeView::Shown() const
{
    return currentWidget() == Tree ? Tree : List;
}

void CodeView::SetSearchText(const QString& text)
{
    setCurrentWidget(text.isEmpty() ? Tree : List);
    const QSignalBlocker quiet(Shown());
    Shown()->clear();
    FItems.clear();
    if (!FQuery.Active())
        return;

    std::function<bool(Record)> filter;
    if (!text.isEmpty()) {
        const bool byInitials = FOptions.SearchInitials && FQuery.HasField("objpy");
        filter = [text, byInitials](Record entry) { return Matches(entry, text, byInitials); };
    }
    FQuery.SetFilter(filter);
    Fill(*Shown());
    ShowCurrentRecord();
}

void CodeView::Fill(QTreeWidget& view)
{
    // Everything is read before the first item is made, since a missing column throws.
    struct Entry {
        QString Id, ParentId, Text;
    };
    QList<Entry> entries;
    for (int recNo = 1; recNo <= FQuery.RecordCount(); ++recNo) {
        const Record row = FQuery.RecordAt(recNo);
        const QString code = row["objname"].AsTrimmed(), name = row["objjc"].AsTrimmed();
        entries.append({row["objid"].AsTrimmed(), row["parentid"].AsTrimmed(),
                        FOptions.NameFirst ? name + " - " + code : code + " - " + name});
    }

    QHash<QString, QTreeWidgetItem*> byId;
    for (const Entry& entry : std::as_const(entries)) {
        auto* item = new QTreeWidgetItem(QStringList(entry.Text));
        FItems.append(item);
        item->setData(0, RecNoRole, FItems.size());
        byId.insert(entry.Id, item);
    }
    // An entry whose parent is missing, or is its own descendant, stands at the top rather than nowhere.
    QList<QTreeWidgetItem*> topLevel;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QTreeWidgetItem* parent = &view == Tree ? byId.value(entries[i].ParentId) : nullptr;
        if (parent && !IsWithin(parent, FItems[i]))
            parent->addChild(FItems[i]);
        else
            topLevel.append(FItems[i]);
    }
    view.addTopLevelItems(topLevel);
}

void CodeView::ShowCurrentRecord()
{
    const QSignalBlocker quiet(Shown());
    if (QTreeWidgetItem* item = FItems.value(FQuery.RecNo() - 1)) {
        Shown()->setCurrentItem(item);
        Shown()->scrollToItem(item);
    }
}

void CodeView::SendKey(int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(Shown(), &press);
}

bool CodeView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose();
            return true;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

void CodeView::Choose()
{
    if (OnChoose && FQuery.Active() && !FQuery.IsEmpty())
        RunGuarded(OnChoose);
}

} // namespace zorvik
