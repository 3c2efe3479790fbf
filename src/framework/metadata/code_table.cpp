#include "framework/metadata/code_table.h"

#include "data/sql_text.h"
#include "framework/connection/vek_connection.h"
#include "framework/metadata/code_view.h"
#include "platform/application.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVBoxLayout>

namespace zorvik {
namespace {

constexpr QSize PickerSize(150, 200);
constexpr int PickerMaxWidth = 400;
const QString CodeEditorProgram = "Kodrevo.exe";
const QString AutoFillMarker = "AUTOFILL_";

Value OptionalField(Record row, const QString& name)
{
    return row.HasField(name) ? row[name] : Value();
}

QString EntriesSql(TADOConnection& connection, const QString& tableName)
{
    const QString table = PlainIdentifier(tableName);
    // Oracle's dictionary holds a table that was created without quotes under its name in upper case.
    const SqlStatement catalogue =
        IsOracleConnection(connection)
            ? SqlStatement{"SELECT column_name FROM user_tab_columns WHERE table_name = ? order by column_id",
                           {table.toUpper()}}
            : SqlStatement{"SELECT name FROM syscolumns WHERE id=object_id(?) order by colorder", {table}};
    QStringList columns;
    for (Record column : connection.Query(catalogue.Text, catalogue.Parameters)) {
        const QString name = PlainIdentifier(column[0].AsTrimmed());
        const bool padded = name.toUpper() == "OBJNAME" || name.toUpper() == "OBJJC";
        columns.append(padded ? QString("RTRIM(%1) AS %1").arg(name.toUpper()) : name);
    }
    if (columns.isEmpty())
        throw Error("数据库中没有代码表[" + table + "]。");
    return "select " + columns.join(',') + "\r\nfrom " + table + "\r\nwhere objid <> 0\r\norder by parentid , objname";
}

} // namespace

TVekCodeTableObject::TVekCodeTableObject()
{
    FEntries.LockType = ltReadOnly;
    FEntries.AfterScroll = [this](TADOQuery&) {
        if (OnScroll && !FScrollsSuspended)
            OnScroll();
    };
}

TVekCodeTableObject::~TVekCodeTableObject()
{
    delete FPicker;
}

bool TVekCodeTableObject::InitFromRow(TADOConnection& connection, Record row)
{
    const auto text = [&](const char* column) { return OptionalField(row, column).AsTrimmed(); };
    FEntries.Connection = &connection;
    Reverse = OptionalField(row, "Reverse").AsInteger() == 1;
    return InitFromValues(text("cname"), text("cjc"), text("clen"), text("cexplain"),
                          OptionalField(row, "cjclen").AsInteger(), text("cgb"));
}

bool TVekCodeTableObject::InitFromValues(const QString& name, const QString& caption, const QString& levels,
                                         const QString& explanation, int captionLength, const QString& standard)
{
    CName = name;
    CJc = caption;
    CLen = levels;
    CExplain = explanation;
    CJcLen = captionLength;
    CGb = standard;
    return !CName.isEmpty();
}

void TVekCodeTableObject::ScrollOnce(const std::function<void()>& step)
{
    {
        const QScopedValueRollback suspend(FScrollsSuspended, true);
        step();
    }
    if (OnScroll && !FScrollsSuspended && FEntries.Active())
        OnScroll();
}

void TVekCodeTableObject::OpenEntries()
{
    if (FEntries.Active())
        return;
    if (!FEntries.Connection)
        throw Error("代码表[" + CName + "]没有连接到数据库。");
    const CursorScope busy;
    ScrollOnce([this] {
        FEntries.Open(EntriesSql(*FEntries.Connection, CName));
        if (FView)
            FView->SetSearchText({});
    });
}

bool TVekCodeTableObject::Locate(const QString& keyFields, const Values& keyValues, TLocateOptions options)
{
    OpenEntries();
    const bool found = FEntries.Locate(keyFields, keyValues, options);
    if (FView)
        FView->ShowCurrentRecord();
    return found;
}

bool TVekCodeTableObject::LocateText(const QString& text, TLocateOptions options, bool byCode)
{
    return Locate(byCode ? "objname" : "objjc", {text}, options);
}

Values TVekCodeTableObject::Lookup(const QString& keyFields, const Values& keyValues, const QString& resultFields)
{
    OpenEntries();
    return FEntries.Lookup(keyFields, keyValues, resultFields);
}

Values TVekCodeTableObject::LookupByCode(const QString& code, const QString& resultFields)
{
    return Lookup("objname", {code}, resultFields);
}

std::optional<TVekCodeItem> TVekCodeTableObject::FindItem(const QString& code, TLocateOptions options)
{
    return LocateText(code, options, true) ? GetSelectedItem() : std::nullopt;
}

std::optional<TVekCodeItem> TVekCodeTableObject::GetSelectedItem() const
{
    if (!FEntries.Active() || FEntries.IsEmpty())
        return std::nullopt;
    const Record entry = FEntries.Current();
    TVekCodeItem item{entry["objname"].AsString(), entry["objjc"].AsString(),
                      OptionalField(entry, "objexplain").AsString()};
    for (const TFieldDef& field : FEntries.Fields()) {
        if (field.Name.contains(AutoFillMarker, Qt::CaseInsensitive))
            item.AutoFill.append(field.Name.mid(AutoFillMarker.size()) + '=' + entry[field.Name].AsString());
    }
    return item;
}

void TVekCodeTableObject::BuildPicker()
{
    FPicker = new QWidget(MainForm(), Qt::Tool);
    FPicker->setWindowTitle("[" + CName + "]" + CJc);
    // The user goes on typing in the form while the picker follows.
    FPicker->setAttribute(Qt::WA_ShowWithoutActivating);
    FPicker->setMaximumWidth(PickerMaxWidth);
    FPicker->resize(PickerSize);

    FView = new CodeView(FEntries, {.NameFirst = Reverse, .SearchInitials = true});
    FView->OnChoose = [this] { Select(); };
    auto* layout = new QVBoxLayout(FPicker);
    layout->setContentsMargins({});
    layout->addWidget(FView);

    auto* edit = new QAction("修改代码...", FPicker);
    OnClick(edit, [this] { EditCodes(); });
    FPicker->addAction(edit);
    FPicker->setContextMenuPolicy(Qt::ActionsContextMenu);

    // A search may have opened the entries already; showing them must not lose its place.
    const QScopedValueRollback suspend(FScrollsSuspended, true);
    const int recNo = FEntries.RecNo();
    FView->SetSearchText({});
    if (recNo > 0) {
        FEntries.SetRecNo(recNo);
        FView->ShowCurrentRecord();
    }
}

QWidget& TVekCodeTableObject::GetPickerWindow()
{
    if (!FPicker)
        BuildPicker();
    return *FPicker;
}

void TVekCodeTableObject::PlacePickerOn(QWidget* form)
{
    QWidget& picker = GetPickerWindow();
    picker.hide();
    picker.setParent(form, picker.windowFlags());
}

void TVekCodeTableObject::AttachToForm(QWidget& form, std::function<void()> onSelect)
{
    PlacePickerOn(&form);
    FOnSelect = std::move(onSelect);
    ++FAttachCount;
}

void TVekCodeTableObject::Detach()
{
    FOnSelect = nullptr;
    FAttachCount = std::max(FAttachCount - 1, 0);
    PlacePickerOn(MainForm());
}

bool TVekCodeTableObject::IsPickerVisible() const
{
    return FPicker && FPicker->isVisible();
}

QPoint TVekCodeTableObject::PickerPosition(const QRect& rect, QSize picker, const QRect& screen)
{
    QRect place(QPoint(rect.left(), rect.top() + rect.height()), picker);
    if (place.right() > screen.right() && screen.width() >= picker.width())
        place.moveRight(screen.right());
    if (place.bottom() > screen.bottom() && rect.top() - picker.height() > screen.top())
        place.moveTop(rect.top() - picker.height());
    return place.topLeft();
}

void TVekCodeTableObject::ShowAt(const QRect& rect)
{
    QWidget& picker = GetPickerWindow();
    OpenEntries();
    picker.move(PickerPosition(rect, picker.frameSize(), picker.screen()->geometry()));
    picker.show();
}

void TVekCodeTableObject::HidePicker()
{
    if (FPicker)
        FPicker->hide();
}

void TVekCodeTableObject::Select()
{
    // A copy, since the handler usually detaches itself.
    if (const auto handler = FOnSelect; handler && FEntries.Active() && !FEntries.IsEmpty())
        handler();
}

void TVekCodeTableObject::KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Select();
}

void TVekCodeTableObject::KeyDown(int key)
{
    if (IsPickerVisible())
        FView->SendKey(key);
}

void TVekCodeTableObject::SetSearchText(const QString& text)
{
    GetPickerWindow();
    ScrollOnce([&] {
        if (!text.isEmpty())
            OpenEntries();
        FView->SetSearchText(text);
    });
}

void TVekCodeTableObject::EditCodes()
{
    if (!FEntries.Active())
        return;
    const QString useTable = OptionalField(FEntries.Current(), "UseTable").AsTrimmed();
    const QString table = PlainIdentifier(useTable.isEmpty() ? CName : useTable);
    if (!Prompt().Start(ProgramPath(CodeEditorProgram), {FEntries.Connection->ConnectionString(), "1", table, "0"}))
        throw Error("无法启动代码编辑程序 " + CodeEditorProgram + "。");
}

void TVekCodeTableList::Load()
{
    TADOConnection& connection = FConnection.GetADOConnection();
    for (Record row : connection.Query(FConnection.GetCodesSQL())) {
        auto table = std::make_unique<TVekCodeTableObject>();
        const bool named = table->InitFromRow(connection, row);
        const QString name = table->CName;
        if (named)
            Add(name, std::move(table));
        else
            InfoMessage("初始化代码表[" + name + "]失败。");
    }
    Sort();
}

} // namespace zorvik
