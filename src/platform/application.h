// The application object, which gives every window its Chinese type, texts and prompts.
#pragma once

#include "platform/qt_prompts.h"

#include <QApplication>
#include <QTranslator>

namespace zorvik {

class Application final : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

private:
    QTranslator FTranslator;
    QtPrompts FPrompts;
};

/// Makes the Application created next work without a display; for tools, tests and benchmarks.
void UseNoDisplay();

/// The program's main window; null while there is none.
QWidget* MainForm();
void SetMainForm(QWidget* form);

} // namespace zorvik
