// Stations compared with the limits of a table or of the project.
//
// The station of a point comes out of plan geometry: a point laid on
// BACK STA., AHEAD STA., a profile station or a superelevation station
// gets that station only to within the round-off of its coordinates
// (2000.0000000000039 for a point on 20+00), and whether it falls a hair
// inside or outside would then depend on where the road heads. A station
// within kStationRoundoff of a limit is on it. Coordinates and stations
// of these decks stay below some 10^6 ft, where a double is good to about
// 10^-10 ft and the dozen operations from card to station leave at most
// some 10^-9 ft; 10^-7 ft keeps a hundredfold margin over that and lies a
// thousand times below the 0.0001 ft a report prints, so no point that
// would print off a limit is taken as on it.
#pragma once

namespace dg {

inline constexpr double kStationRoundoff = 1e-7;  // feet

// s lies before (after) the limit by more than round-off.
inline bool stationBefore(double s, double limit) { return limit - s > kStationRoundoff; }
inline bool stationAfter(double s, double limit) { return s - limit > kStationRoundoff; }

// s, put on lo or hi when it lies beyond that limit by round-off only.
inline double ontoLimits(double s, double lo, double hi) {
    if (s < lo && !stationBefore(s, lo)) return lo;
    if (s > hi && !stationAfter(s, hi)) return hi;
    return s;
}

}  // namespace dg
