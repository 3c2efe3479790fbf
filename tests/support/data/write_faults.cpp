/*
 * Wraps the embedded database provider so that a chosen write throws instead of reaching the
 * engine. The WriteFaults object and the providers it wraps share one State: the test arms it, and
 * Execute calls and counted commits check it first. The statement log is kept there too.
 */
#include "support/data/write_faults.h"

#include "platform/error.h"

#include <utility>

namespace zorvik {

struct WriteFaults::State {
    bool CountCommits = true;
    int Countdown = 0;
    QString Text;
    bool Fired = false;
    QStringList Statements;

    void BeforeWrite(const QString& sql)
    {
        // With a Countdown of 2 the first write takes it to 1 and runs, the second takes it to 0
        // and throws. At 0 nothing is counted, so later writes run.
        if ((Countdown > 0 && --Countdown == 0) || (!Text.isEmpty() && sql.contains(Text, Qt::CaseInsensitive))) {
            Text.clear();
            Fired = true;
            throw Error("模拟的写入故障");
        }
    }
};

namespace {

class WatchedProvider final : public Provider {
public:
    WatchedProvider(std::unique_ptr<Provider> engine, std::shared_ptr<WriteFaults::State> state)
        : FEngine(std::move(engine)), FState(std::move(state))
    {
    }

    std::vector<Recordset> Query(const QString& sql, const Values& parameters) override
    {
        FState->Statements << sql;
        return FEngine->Query(sql, parameters);
    }
    int Execute(const QString& sql, const Values& parameters) override
    {
        FState->Statements << sql;
        FState->BeforeWrite(sql);
        return FEngine->Execute(sql, parameters);
    }
    void Commit(int level) override
    {
        // Throws before the engine commits, so the transaction is still open for a rollback.
        if (level == 1 && FState->CountCommits)
            FState->BeforeWrite("COMMIT");
        FEngine->Commit(level);
    }
    QStringList TableNames() override { return FEngine->TableNames(); }
    void Begin(int level) override { FEngine->Begin(level); }
    void Rollback(int level) override { FEngine->Rollback(level); }
    void SetReadOnly(bool readOnly) override { FEngine->SetReadOnly(readOnly); }

private:
    std::unique_ptr<Provider> FEngine;
    std::shared_ptr<WriteFaults::State> FState;
};

} // namespace

// FindProvider runs before the new registration is made, so the wrapper opens the provider
// registered until then and not itself.
WriteFaults::WriteFaults(Commits commits)
    : FState(std::make_shared<State>(State{.CountCommits = commits == Commits::Counted})),
      FRegistration(JetProviderName, [state = FState, open = FindProvider(JetProviderName)](const auto& options) {
          return std::make_unique<WatchedProvider>(open(options), state);
      })
{
}

void WriteFaults::FailWrite(int n)
{
    Disarm();
    FState->Countdown = n;
    FState->Fired = false;
}

void WriteFaults::FailWriteContaining(const QString& text)
{
    // Zero leaves the countdown off and also clears Fired and the old text.
    FailWrite(0);
    FState->Text = text;
}

void WriteFaults::Disarm()
{
    FState->Countdown = 0;
    FState->Text.clear();
}

bool WriteFaults::Fired() const
{
    return FState->Fired;
}

QStringList WriteFaults::TakeStatements()
{
    return std::exchange(FState->Statements, {});
}

} // namespace zorvik
