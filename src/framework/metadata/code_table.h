// The code tables of a personnel database, each with a floating picker from which a form can take an entry.
#pragma once

#include "data/ado_query.h"
#include "framework/metadata/base_objects.h"

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace zorvik {

class CodeView;

/// One entry of a code table.
struct TVekCodeItem {
    QString ObjName;
    QString ObjJc;
    QString ObjExplain;
    /// "field=value" for each of the entry's AUTOFILL_ columns.
    QStringList AutoFill;
};

class TVekCodeTableObject {
public:
    TVekCodeTableObject();
    ~TVekCodeTableObject();
    Q_DISABLE_COPY_MOVE(TVekCodeTableObject)

    /// The name of the database table that holds the entries.
    QString CName;
    QString CJc;
    /// The lengths of the code's levels, such as "02.02.03".
    QString CLen;
    QString CExplain;
    /// The standard that the code follows.
    QString CGb;
    int CJcLen = 0;
    /// Entries are shown name first.
    bool Reverse = false;
    /// The picker's current entry has changed.
    std::function<void()> OnScroll;

    /// Both answer whether the code table has a name.
    bool InitFromRow(TADOConnection& connection, Record catalogueRow);
    bool InitFromValues(const QString& name, const QString& caption, const QString& levels, const QString& explanation,
                        int captionLength, const QString& standard);

    // Searches open the entries when needed.
    bool Locate(const QString& keyFields, const Values& keyValues, TLocateOptions options = {});
    bool LocateText(const QString& text, TLocateOptions options, bool byCode);
    Values Lookup(const QString& keyFields, const Values& keyValues, const QString& resultFields);
    Values LookupByCode(const QString& code, const QString& resultFields);
    std::optional<TVekCodeItem> FindItem(const QString& code, TLocateOptions options = {});
    std::optional<TVekCodeItem> GetSelectedItem() const;

    QWidget& GetPickerWindow();
    void AttachToForm(QWidget& form, std::function<void()> onSelect);
    void Detach();
    int AttachCount() const { return FAttachCount; }
    bool IsPickerVisible() const;
    /// Below a rectangle of the screen, or above it where there is no room.
    void ShowAt(const QRect& rect);
    void HidePicker();
    void KeyPress(int key);
    void KeyDown(int key);
    void SetSearchText(const QString& text);
    /// Starts the code-table editor on the entries.
    void EditCodes();

    /// Where ShowAt puts a picker of that size.
    static QPoint PickerPosition(const QRect& rect, QSize picker, const QRect& screen);

private:
    void BuildPicker();
    void PlacePickerOn(QWidget* form);
    void OpenEntries();
    /// Runs a step that moves through the entries, and reports only where it ends.
    void ScrollOnce(const std::function<void()>& step);
    void Select();

    TADOQuery FEntries;
    /// Freed with the form it is placed on, or else with this object.
    QPointer<QWidget> FPicker;
    QPointer<CodeView> FView;
    std::function<void()> FOnSelect;
    int FAttachCount = 0;
    bool FScrollsSuspended = false;
};

class TVekCodeTableList : public TVekDblist<TVekCodeTableObject> {
public:
    using TVekDblist::TVekDblist;

    void Load();
};

} // namespace zorvik
