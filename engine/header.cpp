/*
 * Reads the local clock into a RunClock, writes a problem's header records from the run date and
 * time held in Problem, and splits a radian angle into degrees, minutes and seconds.
 */
#include "header.h"

#include <cmath>
#include <ctime>

#include "numtext.h"

namespace dg {

RunClock readLocalClock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    RunClock c;
    // If the clock cannot be read, every field stays 0.
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return c;
    // tm_mon counts from 0 and tm_year from 1900.
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.year = local.tm_year + 1900;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    return c;
}

void writeHeader(const Problem& p, Report& rep) {
    const char* title = p.UNITO == 'M' ? "THE GEOMETRIC SOLUTION OF HIGHWAY BRIDGES (METRIC)"
                                       : "THE GEOMETRIC SOLUTION OF HIGHWAY BRIDGES (ENGLISH)";
    rep.put(Rec()
                .text(" ")
                .nl()
                .text(" ").text("MXTR004417").X(32).text("NORVALE DEPARTMENT OF TRANSPORTATION")
                .nl()
                .nl()
                .text(" ").X(40).text("WORKS BUREAU - STRUCTURAL PLANNING UNIT")
                .nl()
                .nl()
                .text(" ").X(39).text(title).X(3).text("DATE: ")
                .I(p.runMonth, 2).text("/").I(p.runDay, 2).text("/").I(p.runYear, 4)
                .text("  TIME: ").I(p.runHour, 2).text(":").I(p.runMinute, 2));
}

bool RAD_DGMNSEC(double RAD, int& IDEG, int& IMIN, double& SEC) {
    IDEG = 0;
    IMIN = 0;
    SEC = 0;
    double d = RAD / 0.0174532925199433;
    // The int cast below needs the degrees to fit 32 bits; otherwise false with all three zeroed.
    if (!std::isfinite(d) || std::fabs(d) >= 2147483647.0) return false;
    IDEG = static_cast<int>(std::trunc(d));
    double f = d - IDEG;
    // For 0.5 rad: d = 28.64789, IDEG 28, f*60 = 38.87339, IMIN 38, SEC = 52.4032, rounded to
    // 52.40.
    IMIN = static_cast<int>(std::trunc(f * 60));
    SEC = (f * 60 - IMIN) * 60;
    SEC = roundHalfAway(SEC, 2);
    // Only a positive angle carries; a negative one keeps its -60.00.
    if (SEC >= 60) {
        // Rounding can turn 59.996 seconds into 60.00, so it carries into minutes, and 60 minutes
        // into degrees.
        SEC = 0;
        IMIN = IMIN + 1;
        if (IMIN >= 60) {
            IMIN = 0;
            IDEG = IDEG + 1;
        }
    }
    return true;
}

}  // namespace dg
