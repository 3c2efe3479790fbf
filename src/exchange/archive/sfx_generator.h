// The base of a self-extractor generator: it tells how long the program is that precedes an archive named ".EXE".
#pragma once

#include "exchange/archive/archive_messages.h"

#include <QIODevice>
#include <QObject>

namespace zorvik {

/// A QObject so that an archive's pointer to it clears when it is destroyed.
class TCustomSFXGenerator : public QObject {
public:
    using QObject::QObject;

    TLanguage Language() const { return FLanguage; }
    void SetLanguage(TLanguage language);

    /// From the file's version strings; a size that is missing or no number is 0.
    void ReadSizesFrom(const QString& fileName);
    /// The same, but the default sizes when the file doesn't exist.
    void LoadSizes(const QString& fileName);

    /// A descendant supplies the program, and keeps its tag up to date whenever the archive's header changes.
    virtual void WriteSFXCodeTo(QIODevice&) {}
    virtual void UpdateSFXTag(QIODevice&) {}

    int SFXCodeSize = 0;
    int TagInfoSize = 0;

protected:
    virtual void LanguageChanged() {}

    int FDefaultSFXCodeSize = 0;
    int FDefaultTagInfoSize = 0;

private:
    TLanguage FLanguage = lgAutomatic;
};

} // namespace zorvik
