#pragma once

#include <cfenv>

// Gives a calculation the arithmetic it is written for -- x87 extended
// precision, round to nearest, every exception masked and no flag raised -- and
// leaves the caller's settings with no flag raised when it ends, whatever
// happened inside. Keep the guarded arithmetic in another translation unit than
// the guard's scope, so that no operation can be moved across it.
class FloatEnvironment {
public:
    FloatEnvironment();
    ~FloatEnvironment();
    FloatEnvironment(const FloatEnvironment&) = delete;
    FloatEnvironment& operator=(const FloatEnvironment&) = delete;

private:
    std::fenv_t saved_;
};
