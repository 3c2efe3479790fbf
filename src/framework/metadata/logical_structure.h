// The logical view of a personnel database: the tree of headings and fields in which its data are presented.
#pragma once

#include "framework/metadata/base_objects.h"

namespace zorvik {

class TVEKPhysicalStructure;

struct TvekLogField : TvekLogObject {
    int FieldEditor = 0;
    QString FieldName;
    QString DisplayLabel;
};

using TVEKFieldLogical = TvekLogField;

enum class LabelKind { Unknown = 0, Table = 1, NameOnly = 2, CaptionOnly = 3 };

struct TVekLogicalLabel : TvekLogObject {
    QString TableName;
    QString TableJc;
    LabelKind Kind = LabelKind::Unknown;
};

class TVEKLogicalStructure {
public:
    void Init(TVekConnection& connection, TVEKPhysicalStructure& physical);

    TVEKPhysicalStructure* PhysicalStructure() const { return FPhysical; }

    TVekList<TVEKFieldLogical> FieldList;
    /// A table's heading is keyed by the table's name, any other by its ObjID.
    TVekList<TVekLogicalLabel> LabelList;

private:
    void LoadFields(TVekConnection& connection);
    void LoadLabels(TVekConnection& connection);

    TVEKPhysicalStructure* FPhysical = nullptr;
};

} // namespace zorvik
