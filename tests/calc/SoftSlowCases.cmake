# SPDX-License-Identifier: GPL-3.0-or-later
# Read by ctest after the discovered tests: the cases that take minutes on the software
# extended format (a ratio sum of 10^8 products against its plain formula), or already
# take seconds on the x87 unit, join the slow label there.
set_tests_properties(soft.BitIdentity.RatioSumsOnThePruningsEdges soft.PageValues.Binomial PROPERTIES LABELS slow)
