// A plain question whether to receive data. No command shows it; the review window asks in its place.
#pragma once

#include <QDialog>

namespace zorvik {

class TFormImportData : public QDialog {
public:
    explicit TFormImportData(QWidget* parent = nullptr);
};

} // namespace zorvik
