/*
 * Fills the message objects with texts in the chosen language and passes the dialogs' captions on
 * to one shared set. Each class handles its own table and calls its base class for the rest, both
 * when translating and when copying. Changing the language first replaces the texts and then the
 * shared captions, which are copies of them. All objects write to the same captions, so the latest
 * update wins.
 */
#include "exchange/archive/archive_messages.h"

#include "exchange/archive/message_texts.h"

#include <QLocale>

namespace zorvik {
namespace {

template <typename Messages>
void Translate(Messages& messages, std::span<const MessageText<Messages>> table, TLanguage language)
{
    // lgAutomatic must be resolved first: the rows begin with English, so English is index 0,
    // Spanish is 7, and lgAutomatic would give -1.
    const TLanguage effective = language == lgAutomatic ? ChooseArchiveLanguage() : language;
    for (const auto& row : table)
        messages.*row.Key = QString::fromUtf8(row.Texts[effective - lgEnglish]);
}

template <typename Messages>
void CopyTexts(const Messages& source, TMessages& dest, std::span<const MessageText<Messages>> table)
{
    // A `dest` of a class without these texts gives a null pointer and is left alone, so a
    // reader's object can be assigned to a plain TMessages.
    if (auto* target = dynamic_cast<Messages*>(&dest))
        for (const auto& row : table)
            target->*row.Key = source.*row.Key;
}

} // namespace

TLanguage ChooseArchiveLanguage()
{
    switch (QLocale().language()) {
    case QLocale::C:
    case QLocale::Chinese:
        return lgChinese;
    case QLocale::German:
        return lgGerman;
    case QLocale::Spanish:
        return lgSpanish;
    case QLocale::French:
        return lgFrench;
    case QLocale::Italian:
        return lgItalian;
    case QLocale::Portuguese:
        return lgPortuguese;
    case QLocale::Russian:
        return lgRussian;
    default:
        return lgEnglish;
    }
}

ArchiveCaptions& SharedCaptions()
{
    static ArchiveCaptions captions;
    return captions;
}

TMessages::TMessages()
{
    // During construction virtual calls stop at the class being built, so this fills the common
    // texts only. That is why each derived constructor calls SetLanguage again.
    SetLanguage(lgAutomatic);
}

void TMessages::SetLanguage(TLanguage language)
{
    SetLanguageTexts(language);
    UpdateSharedCaptions();
}

void TMessages::AssignTo(TMessages& dest) const
{
    CopyTexts(*this, dest, CommonTexts());
    // The captions come from this object, the source, not from `dest`.
    UpdateSharedCaptions();
}

void TMessages::SetLanguageTexts(TLanguage language)
{
    // Keeps the language as asked for, so Language() may answer lgAutomatic rather than the one it
    // led to.
    FLanguage = language;
    Translate(*this, CommonTexts(), language);
}

void TMessages::UpdateSharedCaptions() const
{
    ArchiveCaptions& captions = SharedCaptions();
    captions.Ok = Ok;
    captions.Cancel = Cancel;
    captions.Information = Information;
    captions.Warning = Warning;
    captions.Confirmation = Confirmation;
    captions.Error = Error;
    captions.Yes = Yes;
    captions.YesToAll = YesToAll;
    captions.No = No;
    captions.AFile = AFile;
    captions.CanContinue = CanContinue;
}

TExtrMessages::TExtrMessages()
{
    SetLanguage(lgAutomatic);
}

void TExtrMessages::AssignTo(TMessages& dest) const
{
    TMessages::AssignTo(dest);
    CopyTexts(*this, dest, ReaderTexts());
}

void TExtrMessages::SetLanguageTexts(TLanguage language)
{
    TMessages::SetLanguageTexts(language);
    Translate(*this, ReaderTexts(), language);
}

void TExtrMessages::UpdateSharedCaptions() const
{
    // The base copies the common captions; the three below exist only from this class on.
    TMessages::UpdateSharedCaptions();
    ArchiveCaptions& captions = SharedCaptions();
    captions.ReplaceFile = ReplaceFile;
    captions.WithFile = WithFile;
    captions.ConfirmFileOverwrite = ConfirmFileOverwrite;
}

TArchMessages::TArchMessages()
{
    SetLanguage(lgAutomatic);
}

void TArchMessages::AssignTo(TMessages& dest) const
{
    TExtrMessages::AssignTo(dest);
    CopyTexts(*this, dest, WriterTexts());
}

void TArchMessages::SetLanguageTexts(TLanguage language)
{
    TExtrMessages::SetLanguageTexts(language);
    Translate(*this, WriterTexts(), language);
}

} // namespace zorvik
