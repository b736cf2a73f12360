#include "problem_cards.h"

namespace dg {

void readTitleFields(Problem&, Card&) {}
void checkFirstTitle(Problem&, const Card&) {}
void echoTitle(Problem&, CardSource&, Report&, const Card&) {}
void readLocationCard(Problem&, CardSource&, Report&) {}
void readCurveCard(Problem&, CardSource&, Report&) {}
void readProfileStationCard(Problem&, CardSource&, Report&) {}
void readGradeCard(Problem&, CardSource&, Report&) {}

}  // namespace dg
