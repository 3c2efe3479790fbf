// The progress window that every long operation shares.
#pragma once

#include "platform/busy.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zorvik {

class TFormWait : public QDialog {
public:
    explicit TFormWait(QWidget* parent = nullptr);

    /// Advances the bar by Step, up to its maximum.
    void StepIt();

    QLabel* const Label1;
    QProgressBar* const ProgressBar1;
    QPushButton* const btnOK;
    int Step = 1;

protected:
    void closeEvent(QCloseEvent* event) override;
};

/// The shared instance, created on first use and freed with the application.
TFormWait& FormWait();

/// Prepares the form's bar, with negative values as 0. It neither shows the form nor changes its label.
void SetWaitProgress(TFormWait& form, int position, int max, int step);

/// Shows the hourglass and the shared wait form while it lives. When scopes nest, the outermost one owns the bar and
/// the inner ones change only the label.
class WaitScope {
public:
    enum class Appear {
        AtOnce,
        /// At the first step after a quarter of a second, so that quick operations don't make the screen flicker.
        WhenSlow
    };
    static constexpr int NoProgressBar = -1;

    WaitScope(const QString& text, int steps, Appear appear = Appear::AtOnce);
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

    /// Sets the label, advances the bar by one and lets the windows repaint now and then.
    void Step(const QString& text);
    void SetText(const QString& text);

private:
    WaitScope* const FOuter;
    CursorScope FCursor;
    QElapsedTimer FElapsed;
};

} // namespace zorvik
