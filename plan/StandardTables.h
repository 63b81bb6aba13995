// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The standard sampling tables as the generated plan/StandardTables.cpp holds them: every cell as
// printed, a plan or an arrow, so that following the arrows is the library's work (StandardPlans.cpp).
namespace standard_tables {

inline constexpr int kLetters = 17;  // A to R, and S of the tightened tables
inline constexpr int kAqlSteps = 26;
inline constexpr int kLotRanges = 15;
inline constexpr int kLevels = 7;

// Up and Down: use the first plan above or below in the same column; UseSingle ("*"): use the
// single plan of the same letter and AQL; UseDouble ("++"): the double one; Empty: a cell the
// tables leave blank (letter S outside its one column).
enum class Cell : std::uint8_t { Plan, Up, Down, UseSingle, UseDouble, Empty };

struct TableCell {
    Cell kind;
    std::uint8_t plan;  // index into the table's plans, for Cell::Plan
};

// One stage's acceptance and rejection numbers; ac = -1 where the stage cannot accept ("#").
struct StageNumbers {
    std::int8_t ac, re;
};

struct Table {
    int stages;                                 // 1 single, 2 double, 7 multiple
    const StageNumbers* plans;                  // plans[plan * stages + stage]
    std::array<std::int32_t, kLetters> sample;  // each stage's sample size by letter; 0: no plan in the row
    std::array<std::array<TableCell, kAqlSteps>, kLetters> cells;
};

extern const std::array<std::int64_t, kLotRanges - 1> kLotUpper;
extern const std::array<std::array<char, kLevels>, kLotRanges> kCodeLetters;

// kind 0 single, 1 double, 2 multiple; severity 0 normal, 1 tightened, 2 reduced.
const Table& PlanTable(int kind, int severity);

}  // namespace standard_tables
