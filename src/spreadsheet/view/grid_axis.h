// Where the columns, or the rows, of a sheet lie on the screen: the heading, the frozen ones, then the scrolled ones.
#pragma once

#include <functional>
#include <vector>

namespace zorvik {

class GridAxis {
public:
    struct Settings {
        std::function<int(int)> SizeOf; // on screen; 0 for a hidden line
        int Count = 1;                  // the heading, line 0, included
        bool HeadingShown = true;
        int FirstFrozen = 1;
        int LastFrozen = 0; // below FirstFrozen: nothing is frozen
        int Top = 1;        // the first scrolled line
        int Margin = 0;     // room before the heading
        int Extent = 0;     // of the window
    };

    // Consecutive lines that are drawn side by side, from pixel Start to just before End.
    struct Run {
        int First = 0;
        int Last = 0;
        int Start = 0;
        int End = 0;
    };

    struct Pixels {
        int Start = 0;
        int End = 0;
        bool IsEmpty() const { return End <= Start; }
    };

    static constexpr int Nowhere = -1;

    explicit GridAxis(Settings settings);

    const std::vector<Run>& Runs() const { return FRuns; }
    int Top() const { return FSettings.Top; }
    int Last() const { return FSettings.Count - 1; }
    int FirstScrollable() const;
    int Margin() const { return FSettings.Margin; }
    int BodyStart() const { return FBodyStart; }
    int ScrollStart() const { return FScrollStart; }
    int End() const { return FEnd; }
    bool HasFrozen() const { return FScrollStart > FBodyStart; }
    int LinesPerPage() const;

    // The line under a pixel, or Nowhere.
    int LineAt(int pixel) const;
    // The same for a drag: never the heading, and outside the window the next line to be scrolled in.
    int LineNear(int pixel) const;
    // The line whose far edge is within reach of the pixel, or Nowhere.
    int EdgeNear(int pixel, int reach) const;
    // The visible part of the lines first to last.
    Pixels PixelsOf(int first, int last) const;
    // The Top nearest to the present one at which the whole line shows.
    int TopShowing(int line) const;
    // The Top after scrolling by so many lines, of which hidden ones do not count.
    int TopAfter(int lines) const;
    // The Top at which the last line just shows.
    int MaxTop() const { return TopEndingAt(Last()); }

private:
    struct Band {
        int Line;
        Pixels At;
    };

    void AddRun(int first, int last);
    int TopEndingAt(int line) const;

    Settings FSettings;
    std::vector<Run> FRuns;
    std::vector<Band> FBands;
    int FBodyStart = 0;
    int FScrollStart = 0;
    int FEnd = 0;
};

} // namespace zorvik
