/*
 * Paints blocks of a document into small pictures and checks their pixels. Expectations are drawn
 * rather than stored: one picture is compared with another, or a part of one with plain white.
 * Picture and HasInk read Doc at the moment of the call, so the tests change it between calls.
 */
#include "spreadsheet/model/block_edit.h"
#include "spreadsheet/view/cell_text.h"
#include "spreadsheet/view/sheet_painter.h"
#include "support/testing.h"

#include <QImage>
#include <QPainter>

#include <set>

namespace zorvik {
namespace {

class SheetPainterTest : public testing::Test {
protected:
    static constexpr QPoint Origin{10, 10};

    // Where a block lies in a picture that starts at A1.
    QRect RectOf(const Block& block) { return SheetPainter(Doc.Book(), 0).RectOf(block, {1, 1}, Origin); }

    QImage Picture(const QList<Block>& blocks = {{1, 1, 6, 6}}, const PaintOptions& options = {})
    {
        QImage image(500, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (const Block& block : blocks)
            SheetPainter(Doc.Book(), 0, options).Paint(painter, block, RectOf(block).topLeft());
        return image;
    }

    bool HasInk(const QRect& rect, const PaintOptions& options = {})
    {
        // The rectangle has to lie within the 500 by 200 picture: QImage::copy fills what is
        // outside with zero pixels, which would count as ink.
        QImage blank(rect.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        return Picture({{1, 1, 6, 6}}, options).copy(rect) != blank;
    }

    Document Doc;
};

TEST_F(SheetPainterTest, ABlockPaintedInPiecesLooksLikeTheWhole)
{
    // The pieces meet after column 3 and after row 2, which cuts through the merged B2:E4 and the
    // overflowing texts. A piece must therefore draw parts of texts whose cells lie outside it.
    Doc.Merge(0, {2, 2, 5, 4});
    Doc.SetValue({2, 2, 0}, QString("全部在岗职工工资总额"));
    Doc.EditStyle({2, 2, 0}, [](CellStyle& style) { style.Align = CellAlign::HCenter; });
    Doc.SetValue({2, 1, 0}, QString("这一行说明文字伸到了右边的几个空格里去"));
    Doc.SetValue({5, 6, 0}, QString("这一行说明文字伸到了左边的几个空格里去"));
    Doc.EditStyle({5, 6, 0}, [](CellStyle& style) { style.Align = CellAlign::Right; });
    DrawBorders(Doc, 0, {2, 2, 5, 5}, BorderKind::Grid, {LineStyle::Medium});
    EXPECT_TRUE(Picture({{1, 1, 3, 2}, {4, 1, 6, 2}, {1, 3, 3, 6}, {4, 3, 6, 6}}) == Picture());
}

TEST_F(SheetPainterTest, AMergedBlockHidesItsInnerLinesAndCoveredCells)
{
    const Block merged{2, 2, 4, 4};
    Doc.SetValue({3, 3, 0}, 5);
    DrawBorders(Doc, 0, merged, BorderKind::Grid, {LineStyle::Thin});
    Doc.Merge(0, merged);
    EXPECT_FALSE(HasInk(RectOf(merged).adjusted(0, 0, -1, -1), {.GridLines = true}));
    // The outer border must survive in a covered cell: this pixel is on the right edge of D3.
    EXPECT_TRUE(HasInk({RectOf({4, 3, 4, 3}).topRight(), QSize(1, 1)}));
}

TEST_F(SheetPainterTest, EveryLineStyleLooksDifferent)
{
    std::set<QByteArray> looks;
    for (int style = static_cast<int>(LineStyle::Thin); style <= static_cast<int>(LineStyle::HeavyDashDotDot);
         ++style) {
        DrawBorders(Doc, 0, {1, 1, 3, 1}, BorderKind::Bottom, {LineStyle{style}});
        const QImage image = Picture();
        // The length is passed because the bytes of a picture may hold zeros. Eleven entries mean
        // that no two styles look alike.
        looks.emplace(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    }
    EXPECT_EQ(looks.size(), 11u);
}

TEST_F(SheetPainterTest, ALongTextStopsAtAFilledCellAndALongNumberIsNeverCut)
{
    Doc.SetValue({1, 1, 0}, QString(30, u'长'));
    // A single blank counts as content, so the text from A1 runs through the empty B1 and ends
    // before C1.
    Doc.SetValue({3, 1, 0}, QString(" "));
    EXPECT_TRUE(HasInk(RectOf({2, 1, 2, 1})));
    EXPECT_FALSE(HasInk(RectOf({3, 1, 6, 1})));

    Doc.EditStyle({2, 3, 0}, [](CellStyle& style) { style.Align = CellAlign::Right; });
    Doc.SetValue({2, 3, 0}, QString("###"));
    const QImage hashes = Picture();
    Doc.SetValue({2, 3, 0}, 123456789012345.0);
    EXPECT_TRUE(Picture() == hashes);
    Doc.SetLineSize(0, Lines::Cols, 2, BestLineSize(Doc.Book(), 0, Lines::Cols, 2));
    // The column grew beyond its default width. Ink left of its last DefaultColWidth pixels shows
    // digits that wouldn't have fitted before.
    EXPECT_TRUE(HasInk(RectOf({2, 3, 2, 3}).adjusted(0, 0, -DefaultColWidth, 0)));
}

TEST_F(SheetPainterTest, PaperGetsNeitherNoteMarksNorUnwantedColours)
{
    Doc.SetNote({1, 1, 0}, "备注");
    Doc.EditStyle({2, 1, 0}, [this](CellStyle& style) { style.BackColor = Doc.ColorIndex(qRgb(255, 0, 0)); });
    EXPECT_TRUE(HasInk(RectOf({1, 1, 1, 1}), {.OnScreen = true}));
    EXPECT_TRUE(HasInk(RectOf({2, 1, 2, 1})));
    // OnScreen is not set here, so this one check covers the note mark and the red background
    // together.
    EXPECT_FALSE(HasInk(RectOf({1, 1, 2, 1}), {.Colors = false}));
}

TEST_F(SheetPainterTest, AHeadingThatFitsOnScreenFitsOnPaper)
{
    const CellStyle wrapped{.Layout = TextLayout::Wrap};
    for (const double scale : {1.0, 300 / 96.0, 1200 / 96.0}) {
        const QFont font = CellFont(Doc.Book(), wrapped, scale);
        const CellText text("其中：女性", wrapped, font, qRound((DefaultColWidth - 2 * CellPadding) * scale));
        // Less than two font heights means that the text stayed on one line, at scales 1, 3.125
        // and 12.5.
        EXPECT_LT(text.Height(), 2 * font.pixelSize()) << scale;
    }
}

TEST_F(SheetPainterTest, BestSizesCountWrappedLinesButNotBlocksMergedAcross)
{
    Doc.SetValue({1, 1, 0}, QString(20, u'长'));
    Doc.EditStyle({1, 1, 0}, [](CellStyle& style) { style.Layout = TextLayout::Wrap; });
    EXPECT_GT(BestLineSize(Doc.Book(), 0, Lines::Rows, 1), 2 * DefaultRowHeight);
    Doc.Merge(0, {1, 1, 6, 1});
    // Once merged across six columns, the long text counts neither for row 1 nor for column 1.
    EXPECT_EQ(BestLineSize(Doc.Book(), 0, Lines::Rows, 1), DefaultRowHeight);
    EXPECT_EQ(BestLineSize(Doc.Book(), 0, Lines::Cols, 1), DefaultColWidth);
}

} // namespace
} // namespace zorvik
