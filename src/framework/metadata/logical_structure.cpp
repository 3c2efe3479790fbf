#include "framework/metadata/logical_structure.h"

#include "framework/connection/vek_connection.h"

namespace zorvik {
namespace {

TvekLogObject PlaceOf(Record row)
{
    return {row["Objid"].AsInteger(), row["Parentid"].AsInteger(), row["Forder"].AsInteger()};
}

LabelKind KindOf(const TVekLogicalLabel& label)
{
    if (label.TableName.isEmpty())
        return label.TableJc.isEmpty() ? LabelKind::Unknown : LabelKind::CaptionOnly;
    return label.TableJc.isEmpty() ? LabelKind::NameOnly : LabelKind::Table;
}

} // namespace

void TVEKLogicalStructure::Init(TVekConnection& connection, TVEKPhysicalStructure& physical)
{
    FPhysical = &physical;
    LoadFields(connection);
    LoadLabels(connection);
}

void TVEKLogicalStructure::LoadFields(TVekConnection& connection)
{
    for (Record row : connection.GetADOConnection().Query(connection.GetLogicalFieldsSQL())) {
        const TVEKFieldLogical field{PlaceOf(row), row["FieldEditor"].AsInteger(), row["FieldName"].AsTrimmed(),
                                     row["DisplayLabel"].AsTrimmed()};
        FieldList.Add(field.FieldName, std::make_unique<TVEKFieldLogical>(field));
    }
    FieldList.Sort();
}

void TVEKLogicalStructure::LoadLabels(TVekConnection& connection)
{
    for (Record row : connection.GetADOConnection().Query(connection.GetLogicalLabelsSQL())) {
        TVekLogicalLabel label{PlaceOf(row), row["TableName"].AsTrimmed(), row["TableJc"].AsTrimmed()};
        label.Kind = KindOf(label);
        if (label.Kind == LabelKind::Unknown)
            InfoMessageFmt("发现了未知对象，可能功能表vekst_fieldvcong1数据有异常。（OBJID=%d）", label.ObjID);
        LabelList.Add(label.Kind == LabelKind::Table ? label.TableName : QString::number(label.ObjID),
                      std::make_unique<TVekLogicalLabel>(label));
    }
    LabelList.Sort();
}

} // namespace zorvik
