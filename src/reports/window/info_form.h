// A window for reading, editing, saving and printing a text.
#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

class QPrinter;
class QTextEdit;

namespace zorvik {

class TfrmInfo : public QMainWindow {
public:
    TfrmInfo(const QString& text, QWidget* parent);
    ~TfrmInfo() override;

    QTextEdit* const Editor;

    /// With CR LF between its lines.
    QString Text() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildCharacterMenu();

    /// False when the user cancels.
    bool Save();
    bool MayClose();
    void Print();
    void ChooseFont();
    QPrinter& Printer();

    QString FFileName;
    std::unique_ptr<QPrinter> FPrinter;
};

/// Shows the text modally and answers it as the user left it.
QString ShowTextDialog(const QString& text, QWidget* owner = nullptr);

} // namespace zorvik
