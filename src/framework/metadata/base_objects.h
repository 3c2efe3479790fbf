// What the metadata model is built from: lists of items keyed by name, and the base of the structure's items.
#pragma once

#include "platform/format.h"
#include "platform/prompts.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zorvik {

class TVekConnection;

/// Items under names that ignore letter case. The list does not own them.
template <typename Item>
class TbaseList {
public:
    struct Entry {
        QString Name;
        Item* Object;
    };

    TbaseList() = default;
    virtual ~TbaseList() = default;
    Q_DISABLE_COPY_MOVE(TbaseList)

    /// When set, PutItem replaces the item of a name that is already there instead of adding a second entry.
    bool Unique = false;

    int Count() const { return static_cast<int>(FEntries.size()); }
    const std::vector<Entry>& Entries() const { return FEntries; }

    QStringList Names() const
    {
        QStringList names;
        for (const Entry& entry : FEntries)
            names.append(entry.Name);
        return names;
    }

    /// The first item of that name, or null.
    virtual Item* FindItem(const QString& name)
    {
        const auto entry = Find(name);
        return entry == FEntries.end() ? nullptr : entry->Object;
    }

    void PutItem(const QString& name, Item* item)
    {
        if (const auto entry = Unique ? Find(name) : FEntries.end(); entry != FEntries.end())
            entry->Object = item;
        else
            FEntries.insert(FSorted ? std::ranges::upper_bound(FEntries, name, Before, &Entry::Name) : FEntries.end(),
                            {name, item});
    }

    /// Sorts by name, and keeps the list sorted from now on.
    void Sort()
    {
        std::ranges::stable_sort(FEntries, Before, &Entry::Name);
        FSorted = true;
    }

    virtual void Clear() { FEntries.clear(); }

private:
    static bool Before(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

    auto Find(const QString& name)
    {
        const auto same = [&](const Entry& entry) { return entry.Name.compare(name, Qt::CaseInsensitive) == 0; };
        if (!FSorted)
            return std::ranges::find_if(FEntries, same);
        const auto entry = std::ranges::lower_bound(FEntries, name, Before, &Entry::Name);
        return entry != FEntries.end() && same(*entry) ? entry : FEntries.end();
    }

    std::vector<Entry> FEntries;
    bool FSorted = false;
};

/// A list that owns the items added to it, and frees them from the last to the first.
template <typename Item>
class TVekList : public TbaseList<Item> {
public:
    ~TVekList() override { TVekList::Clear(); }

    Item& Add(const QString& name, std::unique_ptr<Item> item)
    {
        Item* const added = item.get();
        FOwned.emplace(added, std::move(item));
        this->PutItem(name, added);
        return *added;
    }

    void Clear() override
    {
        for (auto entry = this->Entries().rbegin(); entry != this->Entries().rend(); ++entry)
            FOwned.erase(entry->Object);
        FOwned.clear();
        TbaseList<Item>::Clear();
    }

private:
    std::unordered_map<Item*, std::unique_ptr<Item>> FOwned;
};

/// A list that loads its items through a connection object, which outlives it.
template <typename Item>
class TVekDblist : public TVekList<Item> {
public:
    explicit TVekDblist(TVekConnection& connection) : FConnection(connection) {}

protected:
    TVekConnection& FConnection;
};

/// Names an item of a list that an earlier stage of the database object holds. The item is looked up at each use, so
/// that the stage can be redone without leaving a dangling reference.
template <typename List>
class ItemLink {
public:
    ItemLink() = default;
    ItemLink(const std::unique_ptr<List>& holder, QString name) : FHolder(&holder), FName(std::move(name)) {}

    /// Null when there is no such item.
    auto* Get() const { return FHolder && *FHolder ? (*FHolder)->FindItem(FName) : nullptr; }

private:
    const std::unique_ptr<List>* FHolder = nullptr;
    QString FName;
};

/// A row of one of the two structure trees.
struct TvekLogObject {
    int ObjID = 0;
    int ParentID = 0;
    int Order = 0;
};

inline void InfoMessage(const QString& text)
{
    ShowInformation(text);
}

template <typename... Arguments>
void InfoMessageFmt(const QString& pattern, const Arguments&... arguments)
{
    InfoMessage(Format(pattern, arguments...));
}

} // namespace zorvik
