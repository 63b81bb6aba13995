// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/PlanTabs.h"

#include "ui/plan/CompareTab.h"
#include "ui/plan/DoubleTab.h"
#include "ui/plan/LotTab.h"
#include "ui/plan/NormTab.h"
#include "ui/plan/RectifyingTab.h"
#include "ui/plan/SequentialPlanTab.h"
#include "ui/plan/SequentialUrnTab.h"
#include "ui/plan/SeriesTab.h"

// One line per tab, in the tab bar's order after "Kennlinie" and "Durchschlupf und Prüfaufwand".
const std::vector<PlanTabMaker>& PlanTabMakers() {
    static const std::vector<PlanTabMaker> makers = {
        // "Normplan", "Losfolge"
        MakePlanTab<NormTab>,
        MakePlanTab<LotTab>,

        // "Pläne im Vergleich", "Doppelplan", "Geringster Prüfaufwand"
        MakePlanTab<CompareTab>,
        MakePlanTab<DoubleTab>,
        MakePlanTab<RectifyingTab>,

        // "Sequenzplan", "Sequenzprüfung"
        MakePlanTab<SequentialPlanTab>,
        MakePlanTab<SequentialUrnTab>,

        MakePlanTab<SeriesTab>,
    };
    return makers;
}

template <class Tab>
Tab* FindTab(const std::vector<PlanTab*>& tabs) {
    for (PlanTab* tab : tabs)
        if (auto* found = qobject_cast<Tab*>(tab)) return found;
    return nullptr;
}

void ConnectPlanTabs(const std::vector<PlanTab*>& tabs) {
    CompareTab* compare = FindTab<CompareTab>(tabs);
    DoubleTab* twice = FindTab<DoubleTab>(tabs);
    if (compare == nullptr || twice == nullptr) return;
    compare->SetDoubleSource(twice);
    QObject::connect(twice->Doppel_Merken, &QPushButton::clicked, compare, [compare, twice] {
        compare->Vergleich_DoppelplanClick();
        twice->ShowNote(compare->Vergleich_Hinweis->text());
    });
}
