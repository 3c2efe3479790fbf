// The unit roster: a query of units written into the roster template, to be printed.
#pragma once

#include "reports/output/print_window.h"

namespace zorvik {

class TADOQuery;
class TFrameCell;

class TFormUnitList : public PrintWindow {
public:
    explicit TFormUnitList(QWidget* parent = nullptr);

    // The first record goes to the row and column that the settings name. Throws when the template cannot be opened.
    void FillRoster(TADOQuery& query, const QString& templatePath);

    TFrameCell* const FrameCell1;
};

} // namespace zorvik
