// The four small dialogs of the editor frame's menus: sheet size, row height or column width, paste special and the
// type of an export file. The frame shows them and applies what they answer.
#pragma once

#include "sheet/sheet_base.h"
#include "spreadsheet/dialogs/command_dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zorvik {

/// The numbers leave out the headers. Reading an edit that holds no number is an Error.
class TFormSheetSize : public CommandDialog {
public:
    TFormSheetSize();

    int Cols() const;
    int Rows() const;
    void SetSize(int cols, int rows);

    QSpinBox* const EditRows;
    QSpinBox* const EditCols;
};

class TFormCRWH : public CommandDialog {
public:
    TFormCRWH();

    void SetMode(bool isRow);
    void SetSize(int value);
    /// An empty edit is an Error.
    int GetSize() const;
    void ResetUnit();

    bool IsRowMode = true;
    QLabel* const LabelCR;
    QLineEdit* const EditCRSize;
    QComboBox* const ComboBoxUnit;
};

class TPasteSpecialfrm : public CommandDialog {
public:
    TPasteSpecialfrm();

    PasteWhat What = PasteWhat::Everything;
    PasteBlanks BlankMode = PasteBlanks::Paste;
    PasteSize SizeMode = PasteSize::AsCopied;

    /// The buttons' ids are the PasteWhat numbers.
    QButtonGroup* const GroupWhat;
    QCheckBox* const CheckSkipBlanks;
    QCheckBox* const CheckSameSize;

protected:
    void showEvent(QShowEvent* event) override;
};

class TFormExportGuide : public CommandDialog {
public:
    enum class FileType { Book, Excel, Text, Html, Pdf, Csv };

    TFormExportGuide();

    FileType Chosen() const;

    /// The buttons' ids are the FileType numbers.
    QButtonGroup* const RadioGroupFileType;
};

} // namespace zorvik
