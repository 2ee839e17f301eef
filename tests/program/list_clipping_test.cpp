// The real program draws a ccui.ListView's rows only inside the list's box: its script captures the window
// with the list at the top of its 20 rows, part way down and at the bottom, and in each capture every row's
// colour fills exactly the part of the row inside the box and shows nowhere else; at zoom 1 and with the
// window zoomed to a half.
#include "ProgramRun.h"

#include "ScriptReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

using namespace program_test;

namespace {

// A window-pixel box [x0, x1) × [y0, y1), y up; empty when x0 >= x1 or y0 >= y1.
struct Box {
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long area() const { return std::max(0L, x1 - x0) * std::max(0L, y1 - y0); }
    bool contains(long x, long y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// What the script reported: the scene's design size, the list's box and rows (design units), each row's
// colour and the captures.
struct Report {
    float designWidth = 0, designHeight = 0;
    float boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
    int rows = 0;
    float rowHeight = 0;
    std::map<unsigned long, int> rowOfColor;  // 0xRRGGBB -> row
    struct Capture {
        std::string name;
        bool written = false;
        float innerY = 0;
        std::string file;
    };
    std::vector<Capture> captures;
};

Report parse(const std::vector<std::string>& lines) {
    Report r;
    forEachReportLine(lines, [&r](const std::string& word, std::istringstream& in, const std::string&) {
        if (word == "design") {
            in >> r.designWidth >> r.designHeight;
        } else if (word == "box") {
            in >> r.boxX >> r.boxY >> r.boxWidth >> r.boxHeight;
        } else if (word == "rows") {
            in >> r.rows >> r.rowHeight;
        } else if (word == "row") {
            int index = 0;
            unsigned long red = 0, green = 0, blue = 0;
            in >> index >> red >> green >> blue;
            r.rowOfColor[red << 16 | green << 8 | blue] = index;
        } else if (word == "capture") {
            Report::Capture c;
            std::string written;
            in >> c.name >> written >> c.innerY >> c.file;
            c.written = written == "true";
            r.captures.push_back(c);
        }
    });
    return r;
}

// Checks one capture: the rows whose part inside the box is not empty fill that part exactly; no row colour
// anywhere else; the white marker drawn after the list in the top-left corner is whole.
void checkCapture(const Report& report, const Report::Capture& capture) {
    SCOPED_TRACE(capture.name);
    ASSERT_TRUE(capture.written) << capture.file;
    const CapturePixels pixels = loadCapture(capture.file);
    const int width = pixels.width, height = pixels.height;
    const std::vector<unsigned char>& rgba = pixels.rgba;
    ASSERT_TRUE(pixels.loaded()) << capture.file;
    ASSERT_EQ(rgba.size(), static_cast<size_t>(width) * height * 4) << "RGBA pixels expected";

    // Design units to window pixels: the scene fills the window.
    const double sx = width / report.designWidth, sy = height / report.designHeight;
    auto toPixels = [&](double x0, double y0, double x1, double y1) {
        return Box{std::lround(x0 * sx), std::lround(y0 * sy), std::lround(x1 * sx), std::lround(y1 * sy)};
    };
    const double boxTop = report.boxY + report.boxHeight;
    std::vector<Box> bands;
    for (int i = 0; i < report.rows; ++i) {
        // Rows run down from the top of the inner container, whose bottom is at innerY in the box.
        const double bottom = report.boxY + capture.innerY + report.rowHeight * (report.rows - 1 - i);
        bands.push_back(toPixels(report.boxX, std::max<double>(bottom, report.boxY),
                                 report.boxX + report.boxWidth, std::min(bottom + report.rowHeight, boxTop)));
    }
    const Box marker = toPixels(0, report.designHeight - 20, 20, report.designHeight);

    std::vector<long> inside(report.rows, 0), outside(report.rows, 0);
    long white = 0;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
            const long y = height - 1 - row;  // image rows run top-down
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) {
                if (marker.contains(x, y)) ++white;
                continue;
            }
            auto found = report.rowOfColor.find(static_cast<unsigned long>(p[0]) << 16 | p[1] << 8 | p[2]);
            if (found == report.rowOfColor.end()) continue;
            const int i = found->second;
            (bands[i].contains(x, y) ? inside : outside)[i]++;
        }
    int shown = 0;
    for (int i = 0; i < report.rows; ++i) {
        EXPECT_EQ(inside[i], bands[i].area()) << "row " << i << " inside the box";
        EXPECT_EQ(outside[i], 0) << "row " << i << " outside its part of the box";
        shown += bands[i].area() > 0;
    }
    EXPECT_GE(shown, 5) << "rows in the box";
    EXPECT_EQ(white, marker.area()) << "the marker drawn after the list";
}

}  // namespace

TEST(ListClipping, AListViewShowsOnlyItsRowsInsideItsBoxAsItScrolls) {
    REQUIRE_DESKTOP();
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {{"zoom 1", {}}, {"window zoomed to a half", {"-scale", "0.5"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramEnvironment environment;
        ProgramRun run(environment, c.args, {}, fixtureProject("clipping"));
        ASSERT_TRUE(run.waitStarted());
        ASSERT_TRUE(pollUntil([&] { return run.scriptSaid("done") || !run.child().isRunning(); }));
        ASSERT_TRUE(run.scriptSaid("done")) << readFile(environment.scriptOutput()) << "program output:\n"
                                            << readFile(environment.programOutput());
        const Report report = parse(run.scriptLines());
        ASSERT_GT(report.designWidth, 0);
        ASSERT_EQ(report.rows, 20);
        ASSERT_EQ(report.rowOfColor.size(), 20u) << "distinct row colours";
        ASSERT_EQ(report.captures.size(), 3u) << readFile(environment.scriptOutput());
        for (const Report::Capture& capture : report.captures)
            checkCapture(report, capture);
        // The three captures show different rows: the list did scroll.
        EXPECT_NE(report.captures[0].innerY, report.captures[1].innerY);
        EXPECT_NE(report.captures[1].innerY, report.captures[2].innerY);
    }
}
