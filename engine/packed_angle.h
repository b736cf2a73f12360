// The packed angle of a T card (DDDMMSSs read with 4 implied decimals),
// as both programs unpack it: the engine to run it, the builder to show it.
#pragma once

namespace dg {

// Whole degrees, minutes and seconds with tenths, all with the sign of v.
struct PackedAngle {
    int deg = 0;
    int min = 0;
    double sec = 0;
    double radians = 0;
};

// Error 11 (ProblemError) where v is no packed angle: not finite, or more
// than the card's eight digits.
PackedAngle unpackTAngle(double v);

}  // namespace dg
