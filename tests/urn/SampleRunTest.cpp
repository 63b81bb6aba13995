// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/SampleRun.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/urn/FirstRuns.h"
#include "urn/UrnTexts.h"

namespace {

// Records the busy cursor calls a run makes.
class RecordingFeedback : public BusyFeedback {
public:
    void BeginBusy() override { calls.push_back("begin"); }
    void EndBusy() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// The state that lasts from run to run. A new UrnSession stands for a fresh program start; calling
// the same one again continues its random sequence and reuses its tallies and drawing.
struct UrnSession {
    UrnRandom random;
    ColourTallies tallies;
    DrawingSurface surface;
    RecordingFeedback feedback;

    RunOutcome operator()(SampleKind kind, std::string_view size) {
        return RunSample(kind, size, surface, random, tallies, feedback);
    }
};

constexpr SampleKind kKinds[] = {SampleKind::WithReplacement, SampleKind::WithoutReplacement};

// The arguments go straight into aggregate initialisation, so their order must stay that of the
// fields in ColourTallies.
ColourTallies Tallies(std::int32_t w, std::int32_t r, std::int32_t a, std::int32_t g, std::int32_t b, std::int32_t d) {
    return {w, r, a, g, b, d};
}

// std::get throws if the outcome is a RunMessage, so this suits just runs with a valid size. The
// reference points into the outcome and must not outlive it.
const RunResult& ResultOf(const RunOutcome& outcome) { return std::get<RunResult>(outcome); }

}  // namespace

// Every size, with and without replacement, pinned to all six counts. Up to 400
// balls both kinds agree; 6400 drawn without replacement empties the bands far
// enough that its counts part from those with replacement (and from a draw that
// forgets the urn's last ball).
TEST(SampleRun, FirstRunAfterProgramStart) {
    // Ensures that a size added to kSampleLayouts cannot go without expected counts.
    ASSERT_EQ(std::size(kFirstRuns), kSampleLayouts.size());
    for (const auto& c : kFirstRuns) {
        for (SampleKind kind : kKinds) {
            const ColourTallies& counts =
                kind == SampleKind::WithReplacement ? c.withReplacement : c.withoutReplacement;
            // A new session for each kind, so that both start from the initial seed; a shared one
            // would let the second kind continue where the first stopped.
            UrnSession run;
            const RunOutcome outcome = run(kind, c.size);
            EXPECT_EQ(ResultOf(outcome).sizeText, c.size);
            EXPECT_EQ(ResultOf(outcome).tallies, counts) << c.size;
            EXPECT_EQ(run.tallies, counts);
        }
    }
}

TEST(SampleRun, NoSizeChosenResetsTalliesAndLeavesTheDrawing) {
    UrnSession run;
    run(SampleKind::WithReplacement, "100");
    // A QImage copy keeps its pixels when the original is painted on later, so this still holds
    // the drawing of the 100 balls.
    const QImage before = run.surface.Image();
    const std::uint32_t seed = run.random.seed();

    const RunOutcome outcome = run(SampleKind::WithReplacement, "");
    ASSERT_TRUE(std::holds_alternative<RunMessage>(outcome));
    EXPECT_EQ(std::get<RunMessage>(outcome).text, kChooseSampleSizeFirst);
    // The counts of the earlier run are gone although nothing new was drawn.
    EXPECT_EQ(run.tallies, ColourTallies{});
    EXPECT_EQ(run.surface.Image(), before);
    // An unchanged seed shows that the refused run took no random number, so the next valid run is
    // not affected by it.
    EXPECT_EQ(run.random.seed(), seed);
}

TEST(SampleRun, DrawingIsEmptyUntilTheFirstRun) {
    UrnSession run;
    EXPECT_TRUE(run.surface.IsEmpty());
    // A run without a size must not even create the image; the first valid run does.
    run(SampleKind::WithoutReplacement, "");
    EXPECT_TRUE(run.surface.IsEmpty());
    run(SampleKind::WithoutReplacement, "100");
    EXPECT_EQ(run.surface.Image().size(), QSize(500, 500));
}

TEST(SampleRun, RunsContinueOneSequence) {
    UrnSession run;
    run(SampleKind::WithReplacement, "400");
    const QImage first = run.surface.Image();
    const ColourTallies firstCounts = run.tallies;
    run(SampleKind::WithReplacement, "400");
    // The second run starts from the seed the first one left, hence another picture. The fresh
    // session below reproduces the first picture and its counts, so a run depends on the session's
    // state alone.
    EXPECT_NE(run.surface.Image(), first);

    UrnSession fresh;
    fresh(SampleKind::WithReplacement, "400");
    EXPECT_EQ(fresh.surface.Image(), first);
    EXPECT_EQ(fresh.tallies, firstCounts);
}

TEST(SampleRun, BusyCursorOnlyAroundTheLargestSample) {
    for (std::string_view size : {"100", "200", "300", "400"}) {
        UrnSession run;
        run(SampleKind::WithReplacement, size);
        EXPECT_TRUE(run.feedback.calls.empty()) << size;
    }
    UrnSession run;
    run(SampleKind::WithoutReplacement, "6400");
    // Exactly one pair in this order: a missing end would leave the cursor busy.
    EXPECT_EQ(run.feedback.calls, (std::vector<std::string>{"begin", "end"}));
}

TEST(SampleRun, TalliesAddUpAndWithoutReplacementNeverExceedTheUrn) {
    UrnSession run;
    for (int i = 0; i < 20; ++i) {
        for (SampleKind kind : kKinds) {
            // The tallies are copied out, because the outcome is a temporary that is gone after
            // this statement.
            const ColourTallies t = ResultOf(run(kind, "6400")).tallies;
            ASSERT_EQ(t.Total(), 6400);
            // With replacement the ball counts are no upper limit, as
            // WithReplacementCanExceedAColoursBalls shows.
            if (kind == SampleKind::WithReplacement) continue;
            for (const ColourFacts& facts : kColours) ASSERT_LE(t[facts.colour], facts.balls);
        }
        // Runs of the other sizes in between vary the seed from which the next round's large
        // samples start.
        for (const SampleLayout& layout : kSampleLayouts)
            for (SampleKind kind : kKinds) ASSERT_EQ(ResultOf(run(kind, layout.sizeText)).tallies.Total(), layout.size);
    }
}

// Drawn with replacement, a colour can come up more often than the urn holds its balls. The
// first such runs of 6400 after program start: the 500th (dblau) and the 878th (schwarz).
TEST(SampleRun, WithReplacementCanExceedAColoursBalls) {
    const struct {
        int run;
        std::uint32_t seedBefore;
        ColourTallies counts;
        BallColour over;
    } cases[] = {
        {500, 2833458432u, Tallies(5391, 528, 237, 131, 61, 52), BallColour::dblau},
        {878, 3927341824u, Tallies(5358, 530, 239, 127, 102, 44), BallColour::schwarz},
    };
    for (const auto& c : cases) {
        UrnSession run;
        // Skips the earlier runs by taking their random numbers alone, without layout or painting.
        // A run of 6400 uses one draw per ball, so the 500th run comes after 499 * 6400 = 3193600
        // draws.
        for (int draw = 0; draw < (c.run - 1) * 6400; ++draw) DrawWithReplacement(run.random);
        // Confirms that the sequence stands at the right place; otherwise a wrong count below
        // could come from the skipping rather than from the run.
        ASSERT_EQ(run.random.seed(), c.seedBefore) << c.run;
        EXPECT_EQ(ResultOf(run(SampleKind::WithReplacement, "6400")).tallies, c.counts) << c.run;
        // The 500th run has 52 dark blue balls against 50 in the urn, the 878th has 102 black ones
        // against 100.
        EXPECT_GT(run.tallies[c.over], Facts(c.over).balls) << c.run;
    }
}

// Every ball: exactly its slot's bounding box, one pure colour, a ring for white balls and
// a filled disc otherwise; nothing outside the slots; the colours counted match the tallies.
TEST(SampleRun, PixelsLieExactlyInTheirSlots) {
    for (SampleKind kind : kKinds)
        for (const SampleLayout& layout : kSampleLayouts) {
            UrnSession run;
            run(kind, layout.sizeText);
            const QImage& image = run.surface.Image();
            const QRgb white = qRgb(255, 255, 255);
            // A mask of all pixels that belong to some slot, used after the loop to check the rest
            // of the image.
            QImage covered(image.size(), QImage::Format_Mono);
            covered.fill(0);
            std::map<QRgb, std::int32_t> discs;
            std::int32_t rings = 0;
            for (const BallSlot& s : LayoutSlots(layout)) {
                // Start values outside the 500 by 500 image: a slot with nothing painted in it
                // keeps them and fails the box checks below.
                int minX = 500, minY = 500, maxX = -1, maxY = -1;
                QRgb colour = white;
                for (int y = s.y1; y < s.y2; ++y)
                    for (int x = s.x1; x < s.x2; ++x) {
                        covered.setPixel(x, y, 1);
                        const QRgb p = image.pixel(x, y);
                        if (p == white) continue;
                        // The first pixel that is not white sets the colour for the whole slot.
                        // Any blended edge pixel would differ from it, so the balls must be
                        // painted without antialiasing.
                        if (colour == white) colour = p;
                        ASSERT_EQ(p, colour) << layout.sizeText << " at " << x << "," << y;
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                    }
                ASSERT_EQ(minX, s.x1);
                // x2 is exclusive, so the last painted column is x2 - 1. For the first of 100
                // balls, from 10 to 49, that is 48.
                ASSERT_EQ(maxX, s.x2 - 1);
                ASSERT_EQ(minY, s.y1);
                ASSERT_EQ(maxY, s.y2 - 1);
                // The centre decides between ring and disc. The outline colour is not used for
                // this, as it says nothing about the filling.
                const bool hollow = image.pixel((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2) == white;
                if (!hollow) {
                    ++discs[colour];
                    continue;
                }
                ASSERT_EQ(colour, qRgb(0, 0, 0));
                ++rings;
            }
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (!covered.pixel(x, y)) {
                        // Catches paint that spills over a slot's edge, which the loop over the
                        // slots cannot see.
                        ASSERT_EQ(image.pixel(x, y), white) << x << "," << y;
                    }

            // The outline colour can serve as the key for a whole disc, because each slot was
            // found to hold a single colour.
            const auto rgb = [](BallColour c) {
                const Rgb v = Facts(c).paint.outline;
                return qRgb(v.red, v.green, v.blue);
            };
            EXPECT_EQ(rings, run.tallies.anz_weiss) << layout.sizeText;
            for (const ColourFacts& facts : kColours)
                if (facts.paint.fill) {
                    // A colour that was never drawn has no entry in the map, and operator[] then
                    // yields 0, which matches its tally. Colours without a fill are passed over
                    // here; the white balls were compared as rings.
                    EXPECT_EQ(discs[rgb(facts.colour)], run.tallies[facts.colour]) << layout.sizeText;
                }
        }
}
