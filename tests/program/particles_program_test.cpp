// The real program runs 3D particle systems from a lobby script: each pool's active list grows as the emitter
// runs and empties when the system stops; the window shows the particles, as points and as billboards, in
// their own colour along their own stream, and nothing of them once stopped.
#include "ProgramRun.h"

#include "ScriptReport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace program_test;

namespace {

struct Stream {
    std::string name;
    int r = 0, g = 0, b = 0;
    float x = 0, y = 0;  // the emitter, in design units
};

struct Report {
    float designWidth = 0, designHeight = 0;
    std::vector<Stream> streams;
    std::string listed, stopped;
    std::map<std::string, std::string> captures;  // name -> file, when written
};

Report parse(const std::vector<std::string>& lines) {
    Report r;
    forEachReportLine(lines, [&r](const std::string& word, std::istringstream& in, const std::string& line) {
        if (word == "design") {
            in >> r.designWidth >> r.designHeight;
        } else if (word == "system") {
            Stream s;
            in >> s.name >> s.r >> s.g >> s.b >> s.x >> s.y;
            r.streams.push_back(s);
        } else if (word == "listed") {
            r.listed = line;
        } else if (word == "stopped") {
            r.stopped = line;
        } else if (word == "capture") {
            std::string name, written, file;
            in >> name >> written >> file;
            if (written == "true") r.captures[name] = file;
        }
    });
    return r;
}

// Pixels of each stream's colour in a capture: inside the stream's band (from the emitter rightwards, a
// particle's height up and down) and elsewhere.
struct Found {
    long inside = 0, outside = 0;
};

std::vector<Found> countStreams(const Report& report, const std::string& file) {
    std::vector<Found> found(report.streams.size());
    const CapturePixels capture = loadCapture(file);
    const int width = capture.width, height = capture.height;
    const std::vector<unsigned char>& rgba = capture.rgba;
    EXPECT_TRUE(capture.loaded()) << file;
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        ADD_FAILURE() << "RGBA pixels expected in " << file;
        return found;
    }
    const double sx = width / report.designWidth, sy = height / report.designHeight;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
            const double designX = x / sx, designY = (height - 1 - row) / sy;  // image rows run top-down
            for (size_t i = 0; i < report.streams.size(); ++i) {
                const Stream& s = report.streams[i];
                if (std::abs(p[0] - s.r) > 8 || std::abs(p[1] - s.g) > 8 || std::abs(p[2] - s.b) > 8)
                    continue;
                // Particles are 16 units across at the systems' scale of 2.
                const bool inBand = designX >= s.x - 12 && std::abs(designY - s.y) <= 12;
                (inBand ? found[i].inside : found[i].outside)++;
            }
        }
    return found;
}

}  // namespace

TEST(ParticlesProgram, PoolsFillAsSystemsRunAndEmptyWhenTheyStopAndTheWindowShowsThem) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    ProgramRun run(environment, {}, {}, fixtureProject("particles"));
    ASSERT_TRUE(run.waitStarted());
    pollUntil([&] {
        for (const std::string& line : run.scriptLines())
            if (line == "done" || line.rfind("failed", 0) == 0) return true;
        return !run.child().isRunning();
    });
    ASSERT_TRUE(run.scriptSaid("done")) << readFile(environment.scriptOutput()) << "program output:\n"
                                        << readFile(environment.programOutput());
    const Report report = parse(run.scriptLines());
    ASSERT_EQ(report.streams.size(), 2u);

    // "listed <points> <billboards> then <points> <billboards> of <quota>": early and 40 frames on.
    int early[2] = {0, 0}, later[2] = {0, 0}, quota = 0;
    ASSERT_EQ(std::sscanf(report.listed.c_str(), "listed %d %d then %d %d of %d", &early[0], &early[1],
                          &later[0], &later[1], &quota),
              5)
        << report.listed;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(report.streams[i].name);
        EXPECT_GT(later[i], early[i]) << "the active list grows as the emitter runs";
        EXPECT_LE(later[i], quota);
    }
    EXPECT_EQ(report.stopped, "stopped 0 0 alive 0 0");

    ASSERT_EQ(report.captures.count("flying"), 1u) << "the capture while the particles fly";
    ASSERT_EQ(report.captures.count("after"), 1u) << "the capture after the stop";
    const std::vector<Found> flying = countStreams(report, report.captures.at("flying"));
    const std::vector<Found> after = countStreams(report, report.captures.at("after"));
    for (size_t i = 0; i < report.streams.size(); ++i) {
        SCOPED_TRACE(report.streams[i].name);
        EXPECT_GT(flying[i].inside, 16 * 16) << "more than one particle's worth shows along the stream";
        EXPECT_EQ(flying[i].outside, 0) << "nothing of the stream shows off its path";
        EXPECT_EQ(after[i].inside + after[i].outside, 0) << "nothing shows once stopped";
    }
}
