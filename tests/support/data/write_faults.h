// Makes the Nth write to the embedded databases fail, to show that an operation does all or nothing.
#pragma once

#include "data/provider.h"

#include <QStringList>

#include <memory>

namespace zorvik {

/// Watches every embedded connection that is opened while it lives, so create it first.
/// A write is one Execute call or one outermost commit; writes are counted across all those connections.
///
///     for (int n = 1;; ++n) {
///         faults.FailWrite(n);
///         RunTheOperation();
///         if (!faults.Fired())
///             break;
///         ExpectNothingChanged();
///     }
class WriteFaults {
public:
    enum class Commits { Counted, Spared };

    explicit WriteFaults(Commits commits = Commits::Counted);

    /// The nth write from now (1 is the next) throws Error, once, instead of running.
    void FailWrite(int n);
    /// The next write whose text contains this, in any letter case, throws Error, once.
    void FailWriteContaining(const QString& text);
    void Disarm();
    /// Whether the failure last asked for has happened.
    bool Fired() const;

    /// The texts of all statements, reads too, since the last call.
    QStringList TakeStatements();

    struct State;

private:
    std::shared_ptr<State> FState;
    ProviderRegistration FRegistration;
};

} // namespace zorvik
