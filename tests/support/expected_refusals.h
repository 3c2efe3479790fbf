// Refusals of read-only text that a test causes on purpose. Any other refusal fails the running test: a statement
// from the program, a fixture or the sample that the check refuses would break the program for its users, even where
// the program shows nothing but an empty result.
#pragma once

#include <QStringList>

namespace zorvik {

/// While one lives that expects them, refusals are what the test means to cause, and they stay out of the output.
/// One that doesn't, as for a row of a table that must run, changes nothing.
class ExpectedRefusals {
public:
    explicit ExpectedRefusals(bool expected = true);
    ~ExpectedRefusals();
    Q_DISABLE_COPY_MOVE(ExpectedRefusals)

    /// The refusals logged since it began, each as the log holds it.
    QStringList Logged() const;

private:
    const bool FExpected;
    qsizetype FFirst = 0;
};

/// Installs the message handler that fails the running test on each refusal while no ExpectedRefusals lives. It
/// passes every other message on to the handler installed before it.
void FailOnUnexpectedRefusals();

} // namespace zorvik
