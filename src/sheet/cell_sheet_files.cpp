// TCellSheet: opening and saving, snapshots, the modified flag and the book's custom properties.
#include "sheet/cell_sheet.h"

#include "platform/guard.h"
#include "platform/prompts.h"
#include "spreadsheet/view/cell5.h"

namespace zorvik {

bool TCellSheet::OpenFile(const QString& fileName, const QString& password)
{
    Notify(OnOpenFileBefore, CellControl, fileName);
    const bool opened = RunIgnoringErrors([&] { Doc().Open(fileName, password); });
    Notify(OnOpenFileAfter, CellControl, fileName);
    return opened;
}

bool TCellSheet::SaveAs(const QString& fileName, int)
{
    if (!AllowOutput(Output::Save))
        return false;
    const bool saved = RunIgnoringErrors([&] { Doc().Save(fileName); });
    if (!saved)
        ShowInformation("文件保存未成功");
    return saved;
}

void TCellSheet::SaveSheetAs(const QString& fileName)
{
    if (AllowOutput(Output::SaveSheet))
        Doc().SaveSheet(GetCurrentSheet(), fileName);
}

QString TCellSheet::GetOriginFile() const
{
    return Doc().FileName();
}

void TCellSheet::Dispatch459(const QString& text)
{
    Doc().SetPassword(text);
}

bool TCellSheet::LoadFromVariant(const SheetSnapshot& data)
{
    if (data)
        Doc().Load(*data);
    SetModified(false);
    return data.has_value();
}

bool TCellSheet::SaveToVariant(SheetSnapshot& data)
{
    data = Doc().Book();
    return true;
}

void TCellSheet::Dispatch347()
{
    CellControl->CommitEntry();
}

bool TCellSheet::GetModified()
{
    Dispatch347();
    return Doc().IsModified();
}

void TCellSheet::SetModified(bool value)
{
    Doc().SetModified(value);
}

bool TCellSheet::GetCustomProperty(const QString& name, QString& value) const
{
    const int index = IndexOfCustomProperty(name);
    if (index >= 0)
        value = Doc().Structure().Properties[index].Text;
    return index >= 0;
}

int TCellSheet::IndexOfCustomProperty(const QString& name) const
{
    return Doc().Structure().IndexOfProperty(name);
}

int TCellSheet::GetCustomPropertyCount() const
{
    return static_cast<int>(Doc().Structure().Properties.size());
}

bool TCellSheet::Dispatch385(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return false;
    QList<CustomProperty> properties = Doc().Structure().Properties;
    if (const int index = IndexOfCustomProperty(a); index >= 0)
        properties[index].Text = b;
    else
        properties.append({a, b});
    Doc().SetProperties(properties);
    return true;
}

void TCellSheet::DeleteCustomProperty(const QString& name)
{
    DeleteCustomPropertyAt(IndexOfCustomProperty(name));
}

void TCellSheet::DeleteCustomPropertyAt(int index)
{
    if (index < 0 || index >= GetCustomPropertyCount())
        return;
    QList<CustomProperty> properties = Doc().Structure().Properties;
    properties.removeAt(index);
    Doc().SetProperties(properties);
}

void TCellSheet::ClearCustomProperties()
{
    Doc().SetProperties({});
}

} // namespace zorvik
