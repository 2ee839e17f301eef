// Fitting the window to the work area and centring it there, with a window frame around it and a work area
// that does not start at the screen's corner (a panel on the left or at the top).
#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacementTest, TheZoomShrinksUntilTheWholeWindowFitsAndNeverGrows) {
    // The area fields are left, top, width and height.
    const ScreenArea laptop{0, 0, 1280, 800};
    const struct {
        const char* what;
        ScreenArea area;
        float width, height, zoom;
        int decorationWidth, decorationHeight;
        float fitting;
    } rows[] = {
        {"fits", laptop, 1280, 720, 1.0f, 0, 0, 1.0f},
        {"fits exactly", laptop, 1280, 800, 1.0f, 0, 0, 1.0f},
        {"too wide", laptop, 1600, 800, 1.0f, 0, 0, 0.8f},
        {"too tall at its zoom", laptop, 960, 640, 1.5f, 0, 0, 1.25f},
        {"the frame takes room too", laptop, 1280, 720, 1.0f, 20, 80, 0.984375f},
        {"a small window stays small", laptop, 320, 200, 0.5f, 0, 0, 0.5f},
        {"no work area", ScreenArea{}, 1600, 1000, 1.0f, 0, 0, 1.0f},
        {"decorations fill the area", ScreenArea{0, 0, 100, 100}, 200, 200, 1.0f, 100, 10, 1.0f},
        {"no frame", laptop, 0, 720, 1.0f, 0, 0, 1.0f},
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(zoomToFitArea(row.area, row.width, row.height, row.zoom, row.decorationWidth,
                                      row.decorationHeight),
                        row.fitting)
            << row.what;
}

TEST(WindowPlacementTest, TheWindowIsCentredInTheWorkAreaAndNeverLeftOfOrAboveIt) {
    const struct {
        const char* what;
        ScreenArea area;
        int outerWidth, outerHeight;
        int x, y;
    } rows[] = {
        {"centred", {0, 0, 1280, 800}, 1280, 720, 0, 40},
        {"a panel on the left and one at the top", {64, 32, 1856, 1048}, 1280, 720, 352, 196},
        {"wider than the area", {64, 32, 1000, 700}, 1280, 600, 64, 82},
        {"larger than the area", {0, 0, 1280, 800}, 2000, 1000, 0, 0},
    };
    for (const auto& row : rows) {
        // Starting at -1 exposes any output that centreInArea leaves unwritten.
        int x = -1, y = -1;
        centreInArea(row.area, row.outerWidth, row.outerHeight, &x, &y);
        EXPECT_EQ(x, row.x) << row.what;
        EXPECT_EQ(y, row.y) << row.what;
    }
}

}  // namespace
