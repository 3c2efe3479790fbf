// How one sheet is put on paper. Lengths are in tenths of a millimetre.
#pragma once

#include "spreadsheet/model/address.h"

#include <QString>

namespace zorvik {

enum class PaperKind { A4 = 0, A3, A5, B4, B5, Letter, Legal, Custom };
enum class PageOrientation { Portrait = 0, Landscape = 1 };
enum class PageOrder { DownThenAcross = 0, AcrossThenDown = 1 };
enum class PageFit { None = 0, Width = 1, Page = 2 }; // shrinks to one page across, or to one page, in place of Scale

// A page's header or footer.
struct PageCaption {
    QString Left;
    QString Center;
    QString Right;

    bool operator==(const PageCaption&) const = default;
};

struct PrintSettings {
    PaperKind Paper = PaperKind::A4;
    int PaperWidth = 2100; // of custom paper, held upright
    int PaperHeight = 2970;
    PageOrientation Orientation = PageOrientation::Portrait;
    double Scale = 1;
    PageFit Fit = PageFit::None;

    int MarginLeft = 150;
    int MarginTop = 200;
    int MarginRight = 150;
    int MarginBottom = 200;
    int HeaderMargin = 100; // from the paper's edge
    int FooterMargin = 100;
    bool CenterHorizontally = false;
    bool CenterVertically = false;

    PageCaption Header;
    PageCaption Footer;
    QString Title; // the print job's name; empty for the sheet's label

    // Repeated on every page.
    Span TopRows;
    Span BottomRows;
    Span LeftCols;
    Span RightCols;
    Block Area; // empty for all that is used

    bool RowHeaders = false;
    bool ColHeaders = false;
    bool GridLines = false;
    bool Colors = true;
    PageOrder Order = PageOrder::DownThenAcross;
    int FirstPageNumber = 1;
    int Copies = 1;

    bool operator==(const PrintSettings&) const = default;
};

} // namespace zorvik
