// The result of a row projection, to look at, print or take to Excel.
#pragma once

#include "reports/output/print_window.h"

#include <QString>

namespace zorvik {

class TADOConnection;
class TFrameCell;

class TFormTouYing : public PrintWindow {
public:
    explicit TFormTouYing(QWidget* parent = nullptr);

    /// `rows` are data row numbers of the page and `units` objids, each joined by ",".
    void ShowProjection(TADOConnection& connection, const QString& bookPath, const QString& year, const QString& rows,
                        const QString& units, int page);

    TFrameCell* const FrameCell1;

private:
    void BuildMenus();
    void EXCEL1Click();

    TADOConnection* FConnection = nullptr;
    QString FProjectionSelect;
};

} // namespace zorvik
