/*
 * Fills a Word template's bookmarks from database rules and opens the outcome as a new document.
 * CreateWordDocument reads the rules for the template's file name, converts the template to flat
 * XML, lets ApplyRules fill it and converts it back. A failure in the rules is held until the
 * document is open, then thrown on.
 */
#include "reports/documents/word_document.h"

#include "data/ado_connection.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "reports/documents/bookmarks.h"
#include "reports/documents/office_converter.h"
#include "reports/output/desktop_document.h"

#include <exception>

namespace zorvik {
namespace {

// X002 is the bookmark, X003 a fixed text, and X004 the query that gives the text when X003 is blank.
void ApplyRules(TADOConnection& connection, const Recordset& rules, BookmarkedText& document)
{
    const ReadOnlyScope readOnly(connection);
    for (const Record rule : rules) {
        const QString bookmark = rule["X002"].AsString();
        // Also passes over a bookmark that an earlier rule has filled, so the first rule that
        // gives a text wins.
        if (!document.HasBookmark(bookmark))
            continue;
        // Trimming serves the test alone; the text goes in with its spaces. A query without
        // records leaves the bookmark as it was, open to a later rule.
        if (!rule["X003"].AsTrimmed().isEmpty())
            document.Fill(bookmark, rule["X003"].AsString());
        else if (rule["X004"].AsTrimmed().isEmpty())
            throw Error(QString("书签“%1”的填写规则既没有文字，也没有查询语句。").arg(bookmark));
        else if (const Recordset found = connection.Query(rule["X004"].AsString()); !found.IsEmpty())
            document.Fill(bookmark, found[0][0].AsString());
    }
}

} // namespace

void CreateWordDocument(TADOConnection& connection, const QString& templatePath)
{
    const QString name = FileNameOf(templatePath);
    const Recordset rules = connection.Query("select X002, X003, X004 from A05 where X001 = ?", {name});
    if (!OfficeConverter::IsInstalled())
        return ShowWarning("连接word失败，请确认已安装Word后重试！");

    const CursorScope busy;
    const OfficeConverter office;
    std::optional<QByteArray> flat;
    // A failure to read or convert leaves `flat` empty, so it ends in the same warning as an
    // unreadable template.
    RunIgnoringErrors([&] { flat = office.WordToFlat(ReadFileBytes(templatePath)); });
    if (!flat)
        return ShowWarning("打开模板文件失败，请确认当前使用的模板文件能使用word正确打开后重试！");

    BookmarkedText document(*flat);
    std::exception_ptr failure;
    try {
        ApplyRules(connection, rules, document);
    } catch (const Error&) {
        // The rules after the failed one are not applied, but the bookmarks filled before it keep
        // their texts.
        failure = std::current_exception();
    }
    const std::optional<QByteArray> word = office.FlatToWord(document.Result());
    if (!word)
        throw Error("生成文档失败。");
    OpenNewDocument(name, [&](const QString& path) { WriteFileBytes(path, *word); });
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace zorvik
