// The error number a step raises, 0 when it passes.
#pragma once

#include "state.h"

namespace dg {

template <typename F>
int errorOf(F&& step) {
    try {
        step();
    } catch (const ProblemError& e) {
        return e.code;
    }
    return 0;
}

}  // namespace dg
