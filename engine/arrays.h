// Fixed-size arrays indexed from 1, as the engine's tables are numbered.
// An index outside the bounds is a programming fault: it throws
// IndexFault, which the solution phase turns into its internal-guard
// error instead of touching memory it does not own.
#pragma once

#include <array>
#include <stdexcept>

#include "fault_watch.h"

namespace dg {

struct IndexFault : std::out_of_range {
    using std::out_of_range::out_of_range;
};

template <typename T, int N>
class Vec {
public:
    T& operator()(int i) { check(i); return v_[i - 1]; }
    const T& operator()(int i) const { check(i); return v_[i - 1]; }
    static constexpr int size() { return N; }
    void fill(const T& x) { v_.fill(x); }

private:
    static void check(int i) {
        if (i < 1 || i > N) {
            watchIndexFault();
            throw IndexFault("table index out of range");
        }
    }
    std::array<T, N> v_{};
};

// Two-dimensional table (a, b); both indices from 1.
template <typename T, int A, int B>
class Mat {
public:
    T& operator()(int a, int b) { check(a, b); return v_[(b - 1) * A + (a - 1)]; }
    const T& operator()(int a, int b) const { check(a, b); return v_[(b - 1) * A + (a - 1)]; }
    void fill(const T& x) { v_.fill(x); }

private:
    static void check(int a, int b) {
        if (a < 1 || a > A || b < 1 || b > B) {
            watchIndexFault();
            throw IndexFault("table index out of range");
        }
    }
    std::array<T, A * B> v_{};
};

}  // namespace dg
