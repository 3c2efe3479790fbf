/*
 * Checks how a report text is made from a Word template whose bookmarks are filled by rules in
 * table A05. The first test replaces bookmarks in small XML bodies. The others start from a
 * template in a sample installation, and the finished document is read back from the path that the
 * scripted prompts were asked to open.
 */
#include "reports/documents/word_document.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "reports/documents/bookmarks.h"
#include "reports/documents/office_converter.h"
#include "sample/sample.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/report_sets.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>

namespace zorvik {
namespace {

TEST(Bookmarks, ReplaceTheirTextInItsFormatAndNothingElse)
{
    // "[" and "]" stand for the start and the end of the bookmark, "|" for one without extent.
    const std::tuple<QString, QString, QString> cases[] = {
        {"<text:p>a [<b>old</b><text:s/> text]<b> </b></text:p>", "<新>",
         "<text:p>a <b>&lt;新&gt;</b><b> </b></text:p>"},
        {"<text:p>a|b</text:p>", " x\r\n\t", "<text:p>a<text:s/>x<text:line-break/><text:tab/>b</text:p>"},
        {"<c><text:p>[</text:p></c>\n<c><text:p>]z</text:p></c>", "x",
         "<c><text:p>x</text:p></c>\n<c><text:p>z</text:p></c>"},
        {"<text:p>[a<f><text:p>box</text:p></f>b]</text:p>", "x", "<text:p>x<f><text:p>box</text:p></f></text:p>"},
    };
    // Copied, because the markers are turned into tags below. The new text takes the format of the
    // first old character and is escaped; a bookmark across two cells leaves both paragraphs, and
    // a text box inside it keeps its words.
    for (auto [body, text, expected] : cases) {
        body.replace('[', "<text:bookmark-start text:name='Mark'/>")
            .replace(']', "<text:bookmark-end text:name='Mark'/>");
        body.replace('|', "<text:bookmark text:name='Mark'/>");
        BookmarkedText document(("<d>" + body + "</d>").toUtf8());
        document.Fill("MARK", text);
        EXPECT_FALSE(document.HasBookmark("Mark"));
        EXPECT_THAT(QString::fromUtf8(document.Result()), HasText("<d>" + expected + "</d>"));
    }
}

class WordDocument : public testing::Test {
protected:
    ~WordDocument() override
    {
        // The whole folder is removed, so each document has to be made in a folder of its own.
        for (const QString& path : std::as_const(User.Opened))
            QDir(FolderOf(path)).removeRecursively();
    }

    QString OpenedText() const
    {
        QString flat = QString::fromUtf8(OfficeConverter().WordToFlat(ReadFileBytes(User.Opened.value(0))).value());
        // Blanks stored as elements would vanish with the tags.
        flat.replace("<text:s/>", " ");
        return flat.section("<office:body>", 1).remove(QRegularExpression("<[^>]*>"));
    }

    SampleInstallation Installation;
    ScriptedPrompts User;
    const std::unique_ptr<TADOConnection> Db = Installation.OpenSet();
    const QString Template = ReportSetFile(Sample::WageSet, "doc/报送说明.doc");
};

TEST_F(WordDocument, IsFilledByItsRulesWhichCanOnlyRead)
{
    AddSampleWordTemplates(Installation.Path());
    const QByteArray before = ReadFileBytes(Template);
    Db->Execute("update A05 set X002 = 'RECEIVER', X003 = ' 省厅 ' where X002 = 'Receiver'");
    // A blank value sends the rule to its query; that finds no row, so the template's own words,
    // （人数）, remain.
    Db->Execute("update A05 set X003 = '  ', X004 = 'select 1 where 0' where X002 = 'Staff'");
    // Rules for an absent bookmark or another document must have no effect, and the delete must be
    // refused.
    Db->Execute("insert into A05 values ('报送说明.doc', 'Absent', '', 'not run'), ('别的.doc', 'Staff', '9', ''), "
                "('报送说明.doc', 'Staff', '', 'delete from A01')");

    // The error comes only after the other rules are filled in and the document is opened.
    EXPECT_THROW(CreateWordDocument(*Db, Template), Error);

    const QString text = OpenedText();
    EXPECT_THAT(text, HasText(" 省厅 ："));
    EXPECT_THAT(text, HasText("现报送青岚市2026年度工资统计年报，共汇总基层单位8个。"));
    EXPECT_THAT(text, HasText("年末从业人员（人数）人，全年工资总额12119.5万元。"));
    EXPECT_THAT(text, HasText("填报人：林晓"));
    EXPECT_EQ(Db->Scalar("select count(*) from A01").AsInteger(), 12);
    EXPECT_EQ(ReadFileBytes(Template), before);
}

TEST_F(WordDocument, IsNotMadeFromABadTemplateOrWithoutAWordProcessor)
{
    WriteFileBytes(Template, "no document");
    User.ExpectMessage("打开模板文件失败");
    CreateWordDocument(*Db, Template);

    // Captures PATH before the next line changes it.
    const auto restore = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", Installation.Path().toLocal8Bit());
    User.ExpectMessage("连接word失败，请确认已安装Word后重试！");
    CreateWordDocument(*Db, Template);
    EXPECT_TRUE(User.Opened.isEmpty());
}

} // namespace
} // namespace zorvik
