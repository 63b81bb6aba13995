// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/CalculatorPanels.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/CalcTexts.h"

namespace {

namespace texts = calc_texts;

// Records the busy cursor's calls in order: "B" on, "E" off.
class RecordingBusy : public BusyFeedback {
public:
    // Appending a letter keeps the order as well as the number of calls: two separate runs read
    // "BEBE", while nested ones would read "BBEE" and a missed end "B".
    void BeginBusy() override { calls += 'B'; }
    void EndBusy() override { calls += 'E'; }
    // Grows over the object's whole life and is not reset between runs, so a test that makes two
    // runs on one recorder has to expect both pairs.
    std::string calls;
};

template <class Field>
struct ReportCase {
    // An input rather than an expectation: ExpectReports hands it to the run, and ExpectReport
    // does not compare it.
    std::string separator;
    BoxKind box;
    // Only a view, so the characters must outlive the table; a literal does, a temporary
    // std::string would not.
    std::string_view text;
    // Empty when the report names no field to clear. In the tables that holds for unparsable text
    // and for most missing entries, but a missing p after a valid n expects Fehl.
    std::optional<Field> fieldToEmpty;
};

// Fits only reports made before the calculation starts, since it demands an untouched recorder. A
// fault inside the calculation leaves "BE" behind and is therefore tested separately below.
template <class Field>
void ExpectReport(const PanelOutcome<Field>& outcome, const ReportCase<Field>& expected, const RecordingBusy& busy) {
    // get_if gives null when the outcome holds results instead of a report. The ASSERT then leaves
    // only this helper, so the caller's loop still goes on to the remaining rows.
    const auto* report = std::get_if<PanelReport<Field>>(&outcome);
    ASSERT_NE(report, nullptr) << "the checks passed";
    EXPECT_EQ(report->box, expected.box);
    EXPECT_EQ(report->text, expected.text);
    EXPECT_EQ(report->fieldToEmpty, expected.fieldToEmpty);
    EXPECT_EQ(busy.calls, "") << "the busy cursor comes on only for the calculation";
}

template <class Texts, class Field>
struct PanelCase {
    Texts texts;
    ReportCase<Field> expected;
};

// The quotes make blanks and empty entries visible in a failure message, as in n ' 12 ' or p ''.
std::string Describe(const BinomTexts& t) { return "n '" + t.n + "' p '" + t.p + "' k '" + t.k + "'"; }
std::string Describe(const HypTexts& t) { return "N '" + t.N + "' n '" + t.n + "' M '" + t.M + "' m '" + t.m + "'"; }

// The array is taken by reference so that its length is deduced. Run can be any callable that
// takes the texts, the separator and a busy recorder, which lets both panels share this loop.
template <class Texts, class Field, std::size_t count, class Run>
void ExpectReports(const PanelCase<Texts, Field> (&cases)[count], Run run) {
    for (const PanelCase<Texts, Field>& c : cases) {
        // All rows fail on the same source lines in ExpectReport, so only this trace tells which
        // inputs were at fault.
        SCOPED_TRACE(Describe(c.texts));
        // A fresh recorder for each row keeps one row's calls from failing the next.
        RecordingBusy busy;
        ExpectReport(run(c.texts, c.expected.separator, busy), c.expected, busy);
    }
}

constexpr BoxKind kMessageBox = BoxKind::Message;
constexpr BoxKind kErrorBox = BoxKind::Error;

TEST(BinomialPanel, StopsAtTheFirstFailingCheck) {
    using F = BinomField;
    // Rows with several bad entries pin the order of the checks: with n = -5, p empty and k = -1,
    // only n is reported. 2147483648 is one more than a 32-bit integer holds. $A reads as
    // hexadecimal 10, so k = 11 is too large. 1E400 fits the extended range but not a double and
    // gives the overflow text, whereas 1E5000 exceeds both and is rejected as a number. 1E-400
    // becomes 0 as a double and so fails the range check.
    const PanelCase<BinomTexts, F> cases[] = {
        {{"", "0,01", "20"}, {",", kMessageBox, texts::kLosumfangEmpty, std::nullopt}},
        {{"", "", ""}, {",", kMessageBox, texts::kLosumfangEmpty, std::nullopt}},
        {{"abc", "x", "y"}, {",", kErrorBox, "'abc' ist kein gültiger Integerwert.", std::nullopt}},
        {{" 12 ", "0,5", "1"}, {",", kErrorBox, "' 12 ' ist kein gültiger Integerwert.", std::nullopt}},
        {{"2147483648", "0,5", "1"}, {",", kErrorBox, "'2147483648' ist kein gültiger Integerwert.", std::nullopt}},
        {{"0", "0,5", "1"}, {",", kMessageBox, texts::kLosumfangBelowOne, F::Los}},
        {{"-5", "", "-1"}, {",", kMessageBox, texts::kLosumfangBelowOne, F::Los}},
        {{"10", "", "5"}, {",", kMessageBox, texts::kFehlEmpty, F::Fehl}},
        {{"10", "0.5", "5"}, {",", kErrorBox, "'0.5' ist kein gültiger Gleitkommawert.", std::nullopt}},
        {{"10", "0,5", "5"}, {".", kErrorBox, "'0,5' ist kein gültiger Gleitkommawert.", std::nullopt}},
        {{"10", "1E5000", "5"}, {",", kErrorBox, "'1E5000' ist kein gültiger Gleitkommawert.", std::nullopt}},
        {{"10", "1E400", "5"}, {",", kErrorBox, texts::kOverflow, std::nullopt}},
        {{"10", "1E400", ""}, {",", kErrorBox, texts::kOverflow, std::nullopt}},  // before any check
        {{"10", "1E-400", "5"}, {",", kMessageBox, texts::kFehlOutOfRange, F::Fehl}},
        {{"10", "0", "5"}, {",", kMessageBox, texts::kFehlOutOfRange, F::Fehl}},
        {{"10", "-0", "5"}, {",", kMessageBox, texts::kFehlOutOfRange, F::Fehl}},
        {{"10", "1", "5"}, {",", kMessageBox, texts::kFehlOutOfRange, F::Fehl}},
        {{"10", "-0,5", "5"}, {",", kMessageBox, texts::kFehlOutOfRange, F::Fehl}},
        {{"10", "0,99999999999999999", "5"}, {",", kMessageBox, texts::kFehlOutOfRange, F::Fehl}},  // rounds to 1
        {{"10", "0,5", ""}, {",", kMessageBox, texts::kKEmpty, std::nullopt}},
        {{"10", "0,5", "k"}, {",", kErrorBox, "'k' ist kein gültiger Integerwert.", std::nullopt}},
        {{"10", "0,5", "11"}, {",", kMessageBox, texts::kKAboveLos, F::K}},
        {{"$A", "0,5", "11"}, {",", kMessageBox, texts::kKAboveLos, F::K}},
        {{"10", "0,5", "-1"}, {",", kMessageBox, texts::kKNegative, F::K}},
    };
    ExpectReports(cases, RunBinomialPanel);
}

TEST(HypergeometricPanel, StopsAtTheFirstFailingCheck) {
    using F = HypField;
    // Entries are N, n, M, m, and each is parsed and range-checked before the next is looked at:
    // with N = 100 and n = 101, the empty M and m go unreported. Both n and M must stay strictly
    // below N, so 100 of 100 fails. The upper limit of m is n: 11 fails against n = 10.
    const PanelCase<HypTexts, F> cases[] = {
        {{"", "1000", "100", "20"}, {",", kMessageBox, texts::kLosumfangEmpty, std::nullopt}},
        {{"", "", "", ""}, {",", kMessageBox, texts::kLosumfangEmpty, std::nullopt}},
        {{"1e4", "", "", ""}, {",", kErrorBox, "'1e4' ist kein gültiger Integerwert.", std::nullopt}},
        {{"0", "1000", "100", "20"}, {",", kMessageBox, texts::kLosumfangBelowOne, F::Los}},
        {{"100", "", "10", "5"}, {",", kMessageBox, texts::kStichEmpty, std::nullopt}},
        {{"100", "1,5", "10", "5"}, {",", kErrorBox, "'1,5' ist kein gültiger Integerwert.", std::nullopt}},
        {{"100", "0", "10", "5"}, {",", kMessageBox, texts::kStichBelowOne, F::Stich}},
        {{"100", "100", "10", "5"}, {",", kMessageBox, texts::kStichNotBelowLos, F::Stich}},
        {{"100", "101", "", ""}, {",", kMessageBox, texts::kStichNotBelowLos, F::Stich}},
        {{"100", "10", "", "5"}, {",", kMessageBox, texts::kAnzLosEmpty, std::nullopt}},
        {{"100", "10", "M", "5"}, {",", kErrorBox, "'M' ist kein gültiger Integerwert.", std::nullopt}},
        {{"100", "10", "0", "5"}, {",", kMessageBox, texts::kAnzLosBelowOne, F::AnzLos}},
        {{"100", "10", "100", "5"}, {",", kMessageBox, texts::kAnzLosNotBelowLos, F::AnzLos}},
        {{"100", "10", "3", ""}, {",", kMessageBox, texts::kAnzStichEmpty, std::nullopt}},
        {{"100", "10", "3", "$"}, {",", kErrorBox, "'$' ist kein gültiger Integerwert.", std::nullopt}},
        {{"100", "10", "3", "-1"}, {",", kMessageBox, texts::kAnzStichNegative, F::AnzStich}},
        {{"100", "10", "3", "11"}, {",", kMessageBox, texts::kAnzStichAboveStich, F::AnzStich}},
    };
    ExpectReports(cases, RunHypergeometricPanel);
}

TEST(CalculatorPanels, InitialTextsPassEveryCheckInBothSeparators) {
    EXPECT_EQ(InitialFehlText(","), "0,01");
    EXPECT_EQ(InitialFehlText("."), "0.01");
    // The third separator is two bytes long, so code that treated the separator as a single char
    // would fail here. Each literal is converted to std::string, which the concatenation in the
    // trace needs.
    for (const std::string separator : {",", ".", "\xD9\xAB"}) {
        SCOPED_TRACE("separator '" + separator + "'");
        RecordingBusy busy;
        EXPECT_TRUE(
            std::holds_alternative<PanelResults>(RunBinomialPanel(InitialBinomTexts(separator), separator, busy)));
        // The hypergeometric texts take no separator because all four entries are integers.
        EXPECT_TRUE(std::holds_alternative<PanelResults>(RunHypergeometricPanel(InitialHypTexts(), separator, busy)));
        EXPECT_EQ(busy.calls, "BEBE");
    }
}

TEST(CalculatorPanels, BoundaryValuesPassTheChecks) {
    // Each row sits on a limit: k = 0, k = n, the smallest n, and a zero in hexadecimal notation.
    const BinomTexts binomial[] = {{"10", "0,5", "0"}, {"10", "0,5", "10"}, {"1", "0,5", "1"}, {"10", "0,5", "$0"}};
    for (const BinomTexts& t : binomial) {
        SCOPED_TRACE(Describe(t));
        RecordingBusy busy;
        EXPECT_TRUE(std::holds_alternative<PanelResults>(RunBinomialPanel(t, ",", busy)));
        EXPECT_EQ(busy.calls, "BE");
    }
    // m = 0 and m = n pass; m is not checked against M.
    const HypTexts hypergeometric[] = {{"100", "10", "3", "0"}, {"100", "10", "3", "10"}, {"2", "1", "1", "1"}};
    // 2, 1, 1, 1 is the smallest input that can pass, because n and M must be at least 1 and still
    // below N.
    for (const HypTexts& t : hypergeometric) {
        SCOPED_TRACE(Describe(t));
        RecordingBusy busy;
        EXPECT_TRUE(std::holds_alternative<PanelResults>(RunHypergeometricPanel(t, ",", busy)));
        EXPECT_EQ(busy.calls, "BE");
    }
}

// Expected texts from exact rational arithmetic (Python fractions, with p the double
// nearest the typed value); each lies at least 0,015 of a unit of the twelfth decimal away
// from a rounding boundary, far beyond the calculations' rounding error.
class PanelResultsTest : public ::testing::Test {
protected:
    // Compares the finished texts exactly, so the separator, the twelve decimals and the rounding
    // are all covered, with no numeric tolerance.
    template <class Field>
    static void ExpectResults(const PanelOutcome<Field>& outcome, const PanelResults& expected) {
        const auto* results = std::get_if<PanelResults>(&outcome);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->single, expected.single);
        EXPECT_EQ(results->cumulative, expected.cumulative);
    }

    // The framework builds a new fixture for each test, so this starts empty there but collects
    // the calls of every run within the test.
    RecordingBusy busy;
};

TEST_F(PanelResultsTest, BinomialValues) {
    ExpectResults(RunBinomialPanel(InitialBinomTexts(","), ",", busy), {"0,001791878240", "0,998503518452"});
    // At k = 0 the sum has a single term, 0.99^1000, so both texts must agree.
    ExpectResults(RunBinomialPanel({"1000", "0,01", "0"}, ",", busy), {"0,000043171247", "0,000043171247"});
    ExpectResults(RunBinomialPanel({"1", "0.5", "1"}, ".", busy), {"0.500000000000", "1.000000000000"});
    // Shown as the true probabilities: a rounding overflow, and underflowed powers of p.
    ExpectResults(RunBinomialPanel({"6000", "0,4", "2400"}, ",", busy), {"0,010512589806", "0,505606666112"});
    // The mean n * p is about 23.2, so k = 100 lies far out in the upper tail: its own probability
    // rounds to 0 and the sum up to it rounds to 1.
    ExpectResults(RunBinomialPanel({"10000000", "2,3245811462402344E-06", "100"}, ",", busy),
                  {"0,000000000000", "1,000000000000"});
}

TEST_F(PanelResultsTest, HypergeometricValues) {
    ExpectResults(RunHypergeometricPanel(InitialHypTexts(), ",", busy), {"0,001117506918", "0,999243949071"});
    ExpectResults(RunHypergeometricPanel({"10000", "1000", "100", "0"}, ",", busy),
                  {"0,000025130213", "0,000025130213"});
    // Here m = M, so the single value is C(13, 3) / C(20, 10) = 286 / 184756, and nothing larger
    // is possible, which makes the sum 1.
    ExpectResults(RunHypergeometricPanel({"20", "10", "7", "7"}, ",", busy), {"0,001547987616", "1,000000000000"});
    // m = 5 exceeds M = 3: it passes the input checks but cannot occur, so its probability is 0
    // and the sum is already complete.
    ExpectResults(RunHypergeometricPanel({"100", "10", "3", "5"}, ",", busy), {"0,000000000000", "1,000000000000"});
    // Only 20 - 18 = 2 items are unmarked, so a sample of 15 holds at least 13 marked ones, and
    // both values at m = 12 are 0.
    ExpectResults(RunHypergeometricPanel({"20", "15", "18", "12"}, ",", busy), {"0,000000000000", "0,000000000000"});
    // Shown as the true probabilities: the prescribed arithmetic is off by 1e-8 and 2e-3.
    ExpectResults(RunHypergeometricPanel({"2147483647", "34", "2147483627", "34"}, ",", busy),
                  {"0,999999683350", "1,000000000000"});
    // The sample leaves out one item of ten. With 9 marked, m = 8 means a marked one was left out,
    // probability 9/10; fewer than 8 is impossible, so the sum is the same.
    ExpectResults(RunHypergeometricPanel({"10", "9", "9", "8"}, ",", busy), {"0,900000000000", "0,900000000000"});
}

// Faults that exact arithmetic shares: the coefficient C(20000, 10000) and a
// ratio sum of about 1e5650 pass the extended range.
TEST_F(PanelResultsTest, OverflowsOfTheCalculationItselfStay) {
    // The coefficient is about 1e6018, while the largest extended value is about 1.19e4932.
    const auto binomial = RunBinomialPanel({"20000", "0,5", "10000"}, ",", busy);
    const auto* binomialReport = std::get_if<PanelReport<BinomField>>(&binomial);
    ASSERT_NE(binomialReport, nullptr);
    EXPECT_EQ(binomialReport->text, texts::kOverflow);
    const auto lot = RunHypergeometricPanel({"300000", "150000", "150000", "1100"}, ",", busy);
    const auto* lotReport = std::get_if<PanelReport<HypField>>(&lot);
    ASSERT_NE(lotReport, nullptr);
    EXPECT_EQ(lotReport->text, texts::kOverflow);
    // Unlike a failed input check, these faults arise after the cursor came on, and each run must
    // still switch it off.
    EXPECT_EQ(busy.calls, "BEBE");
}

TEST_F(PanelResultsTest, FloatingPointErrorEndsBusyAndLeavesNoResults) {
    // These inputs pass every check: n = 3 and M = 2 are below N = 4, and m = 1 is between 0 and
    // n. The error therefore comes from the calculation.
    const auto outcome = RunHypergeometricPanel({"4", "3", "2", "1"}, ",", busy);
    const auto* report = std::get_if<PanelReport<HypField>>(&outcome);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->box, BoxKind::Error);
    EXPECT_EQ(report->text, texts::kDivisionByZero);
    // No single entry is to blame, so none is cleared.
    EXPECT_EQ(report->fieldToEmpty, std::nullopt);
    EXPECT_EQ(busy.calls, "BE");
    // A later calculation works normally.
    ExpectResults(RunHypergeometricPanel({"100", "10", "3", "5"}, ",", busy), {"0,000000000000", "1,000000000000"});
}

}  // namespace
