// Simple roads for the line and crossing tests: a single tangent, a
// single curve, or tangent - curve - tangent, each set up through the
// engine's alignment set-up and, independently, evaluated here from the
// textbook description (a point at a station and offset, the offset
// measured to the left of travel, on a curve away from its centre).
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "alignment.h"
#include "card.h"
#include "record.h"
#include "line_procs.h"
#include "plane.h"
#include "state.h"

namespace dg::testroad {

using namespace testplane;

// Reference station 1000 ft; limits 0 .. 2000 ft unless changed.
// radius 0: one tangent at refDist from the origin, normal at refAngle.
// radius > 0 and no pc/pt: one curve. With pc < pt: a curve from pc to pt
// between two tangents.
struct Road {
    double refAngle = 0;  // normal direction at station 1000, radians
    double radius = 0;
    double refDist = 500;
    double pc = 0, pt = 0;
    double bk = 0, ah = 2000;

    bool curve() const { return radius > 0; }

    Problem problem() const {
        Problem p;
        initConstants(p);
        p.BKSTA = bk;
        p.AHSTA = ah;
        p.REFSTA(2) = 1000;
        p.REFDST = refDist;
        p.PCC(2) = pc;
        p.PTC(2) = pt;
        p.DC(2) = curve() ? 100 / radius : 0;
        p.DC(4) = refAngle;
        setupAlignment(p);
        p.KALIGN = p.LLT(31) + p.LLT(33) == -2 ? 1 : 2;
        return p;
    }

    // The normal direction at station s.
    double normal(double s) const {
        if (!curve()) return refAngle;
        if (pc < pt) s = std::fmin(std::fmax(s, pc), pt);  // tangents keep the junction's
        return refAngle - (s - 1000) / radius;
    }

    // The point at station s and offset o.
    P2 at(double s, double o = 0) const {
        if (!curve()) return refDist * dir(refAngle) + (s - 1000) * dir(refAngle - kPIO2) + o * dir(refAngle);
        if (pc < pt && (s < pc || s > pt)) {
            const double j = s < pc ? pc : pt;  // junction station
            const double psi = normal(j);
            return radius * dir(psi) + (s - j) * dir(psi - kPIO2) + o * dir(psi);
        }
        return (radius + o) * dir(normal(s));
    }
};

// Transverse line J through q at direction a.
inline void setTLine(Problem& p, int J, P2 q, double a) {
    const StraightLine l = lineThrough(q.x, q.y, a);
    p.ITLT(J) = l.form;
    p.MTL(J) = l.m;
    p.BTL(J) = l.b;
    p.ANGLT(J) = a;
}

// Residual of q on a straight line of the engine's forms.
inline double onLine(int form, double m, double b, P2 q) {
    return form == 1 ? q.y - m * q.x - b : q.x - m * q.y - b;
}

// Cards read from memory, one a line, and a report written to memory.
inline std::string joinCards(const std::vector<std::string>& cards) {
    std::string text;
    for (const std::string& c : cards) text += c + "\r\n";
    return text;
}
struct Deck {
    std::istringstream in;
    std::ostringstream out;
    CardSource src{in};
    Report rep{out};
    explicit Deck(const std::vector<std::string>& cards) : in(joinCards(cards)) {}
};

}  // namespace dg::testroad
