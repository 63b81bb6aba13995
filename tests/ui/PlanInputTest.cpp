// SPDX-License-Identifier: GPL-3.0-or-later
// The plan window's field checks as a function: each fault, in the order the fields are read,
// naming its field; and what a passing set of texts means.
#include <gtest/gtest.h>

#include <QString>
#include <variant>

#include "calc/CalcTexts.h"
#include "ui/plan/PlanInput.h"
#include "ui/plan/PlanTexts.h"

namespace {

namespace texts = plan_texts;

const QLocale kGerman(QLocale::German, QLocale::Germany);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The window's starting qualities with a plan that passes: every case changes one text.
PlanFieldTexts Passing() { return {PlanModel::Binomial, "", "89", "2", "1", "0,05", "6", "0,1"}; }

TEST(PlanInput, EachFaultNamesItsFieldAndTheFirstInTheFieldsOrderWins) {
    struct Case {
        void (*change)(PlanFieldTexts&);
        QString text;
        PlanField field;
        BoxKind box = BoxKind::Message;
    };
    const Case cases[] = {
        {[](PlanFieldTexts& t) { t.model = PlanModel::Hypergeometric; }, Utf8(texts::kLotEmpty), PlanField::Lot},
        {[](PlanFieldTexts& t) { t.lot = "abc"; },
         Utf8("Losumfang N: Bitte eine ganze Zahl von 1 bis 2.147.483.647 eingeben („abc“ ist keine)."), PlanField::Lot,
         BoxKind::Error},
        // Only the hypergeometric model needs N >= n; the others use such a lot for nothing.
        {[](PlanFieldTexts& t) { t.lot = "88", t.model = PlanModel::Hypergeometric; }, Utf8(texts::kLotBelowSample),
         PlanField::Lot},
        {[](PlanFieldTexts& t) { t.lot = "2147483648"; },
         Utf8("Losumfang N: Bitte eine ganze Zahl von 1 bis 2.147.483.647 eingeben („2147483648“ ist keine)."),
         PlanField::Lot, BoxKind::Error},
        {[](PlanFieldTexts& t) { t.n = ""; }, Utf8(texts::kSampleEmpty), PlanField::Sample},
        {[](PlanFieldTexts& t) { t.n = "0"; }, Utf8(texts::kSampleBelowOne), PlanField::Sample},
        {[](PlanFieldTexts& t) { t.c = "-1"; }, Utf8(texts::kAcceptanceNegative), PlanField::Acceptance},
        {[](PlanFieldTexts& t) { t.c = "89"; }, Utf8(texts::kAcceptanceNotBelowSample), PlanField::Acceptance},
        // The plan's fault comes before any quality's.
        {[](PlanFieldTexts& t) { t.c = "89", t.aql = ""; }, Utf8(texts::kAcceptanceNotBelowSample),
         PlanField::Acceptance},
        {[](PlanFieldTexts& t) { t.aql = ""; }, Utf8(texts::kAqlEmpty), PlanField::Aql},
        {[](PlanFieldTexts& t) { t.aql = "1.5"; },
         Utf8("AQL in %: Bitte eine Zahl größer 0 und kleiner 100 eingeben („1.5“ ist keine)."), PlanField::Aql,
         BoxKind::Error},
        {[](PlanFieldTexts& t) { t.aql = "1E400"; },
         Utf8("AQL in %: Bitte eine Zahl größer 0 und kleiner 100 eingeben („1E400“ ist keine)."), PlanField::Aql,
         BoxKind::Error},
        {[](PlanFieldTexts& t) { t.aql = "0"; }, Utf8(texts::kAqlOutOfRange), PlanField::Aql},
        {[](PlanFieldTexts& t) { t.lq = "100"; }, Utf8(texts::kLqOutOfRange), PlanField::Lq},
        {[](PlanFieldTexts& t) { t.lq = "0,5"; }, Utf8(texts::kLqNotAboveAql), PlanField::Lq},
        {[](PlanFieldTexts& t) { t.alpha = "1"; }, Utf8(texts::kAlphaOutOfRange), PlanField::Alpha},
        {[](PlanFieldTexts& t) { t.beta = "0"; }, Utf8(texts::kBetaOutOfRange), PlanField::Beta},
        // Read before they are checked: an empty β comes before LQ's range.
        {[](PlanFieldTexts& t) { t.lq = "100", t.beta = ""; }, Utf8(texts::kBetaEmpty), PlanField::Beta},
        // AQL before LQ before α before β.
        {[](PlanFieldTexts& t) { t.aql = "0", t.lq = "100", t.alpha = "1", t.beta = "0"; }, Utf8(texts::kAqlOutOfRange),
         PlanField::Aql},
        {[](PlanFieldTexts& t) { t.lq = "100", t.alpha = "1"; }, Utf8(texts::kLqOutOfRange), PlanField::Lq},
        {[](PlanFieldTexts& t) { t.alpha = "1", t.beta = "0"; }, Utf8(texts::kAlphaOutOfRange), PlanField::Alpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        PlanFieldTexts fields = Passing();
        c.change(fields);
        const auto checked = CheckPlanFields(fields, kGerman);
        ASSERT_TRUE(std::holds_alternative<FieldFault>(checked));
        const FieldFault& fault = std::get<FieldFault>(checked);
        EXPECT_EQ(fault.text, c.text);
        EXPECT_EQ(fault.field, c.field);
        EXPECT_EQ(fault.box, c.box);
    }
}

TEST(PlanInput, PassingTextsGiveThePlanAndTheQualitiesAsFractions) {
    const auto checked = CheckPlanFields(Passing(), kGerman);
    ASSERT_TRUE(std::holds_alternative<PlanInput>(checked));
    const PlanInput& input = std::get<PlanInput>(checked);
    EXPECT_EQ(input.plan.model, PlanModel::Binomial);
    EXPECT_EQ(input.plan.n, 89);
    EXPECT_EQ(input.plan.c, 2);
    EXPECT_EQ(input.plan.lot, 0);
    EXPECT_FALSE(input.hasLot);
    EXPECT_EQ(input.aql, 0.01);
    EXPECT_EQ(input.lq, 0.06);
    EXPECT_EQ(input.alpha, 0.05);
    EXPECT_EQ(input.beta, 0.1);
    // A lot typed for a binomial plan is kept for AOQ and ATI; the point reads as the comma does not.
    PlanFieldTexts withLot = Passing();
    withLot.lot = "2000";
    withLot.aql = "1.5";
    withLot.alpha = "0.05";
    withLot.beta = "0.1";
    const auto pointed = CheckPlanFields(withLot, QLocale::c());
    ASSERT_TRUE(std::holds_alternative<PlanInput>(pointed));
    EXPECT_TRUE(std::get<PlanInput>(pointed).hasLot);
    EXPECT_EQ(std::get<PlanInput>(pointed).plan.lot, 2000);
    EXPECT_EQ(std::get<PlanInput>(pointed).aql, 0.015);
}

// The search asks for a lot in the hypergeometric model only, and never for n or c.
TEST(PlanInput, TheSearchAsksTheLotOnlyWhereTheModelNeedsOne) {
    PlanFieldTexts fields = Passing();
    fields.n = "";
    fields.c = "abc";
    EXPECT_TRUE(std::holds_alternative<PlanInput>(CheckSearchFields(fields, kGerman)));
    fields.model = PlanModel::Hypergeometric;
    fields.lot = "0";
    const auto checked = CheckSearchFields(fields, kGerman);
    ASSERT_TRUE(std::holds_alternative<FieldFault>(checked));
    EXPECT_EQ(std::get<FieldFault>(checked).text, Utf8(texts::kSearchLotOutOfRange));
    EXPECT_EQ(std::get<FieldFault>(checked).field, PlanField::Lot);
    fields.lot = "50";  // below the n typed: the search chooses n itself
    fields.n = "89";
    EXPECT_TRUE(std::holds_alternative<PlanInput>(CheckSearchFields(fields, kGerman)));
}

}  // namespace
