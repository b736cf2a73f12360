#include "driver.h"

#include <memory>
#include <optional>
#include <string_view>

#include "alignment.h"
#include "arrays.h"
#include "crown_cards.h"
#include "fault_watch.h"
#include "ph2.h"
#include "problem_cards.h"
#include "profile.h"

namespace dg {

namespace {

constexpr int kKindStar = 10;

enum class State { Problem, BetweenProblems, Skipping, Ended };

bool hasKind(const Problem& p, const Card& c, int keyword) {
    return Word(std::string(1, c.column(1))) == p.KEYWRD(keyword);
}

void takeRunClock(Problem& p, const RunClock& clock) {
    p.runMonth = clock.month;
    p.runDay = clock.day;
    p.runYear = clock.year;
    p.runHour = clock.hour;
    p.runMinute = clock.minute;
}

// The next card where a title card is expected, blank cards passed over;
// nothing where the input ends first.
std::optional<Card> nextTitleCard(CardSource& in) {
    std::optional<Card> c;
    do c = in.tryRead();
    while (c && c->titlePlace() == TitlePlace::Blank);
    return c;
}

// The console line of a location card that asks for a curve to the left
// (L in column 51): every curve is computed turning right. A problem
// without a number is named by that card.
void tellOfLeftCurve(const Problem& p, std::ostream& console) {
    if (p.leftCurveCard == 0) return;
    std::string_view number = p.NPROB.view();
    const std::size_t first = number.find_first_not_of(' ');
    number = first == std::string_view::npos ? "" : number.substr(first, number.find_last_not_of(' ') + 1 - first);
    if (number.empty())
        console << "dgex: card " << p.leftCurveCard;
    else
        console << "dgex: problem " << number;
    console << ": the L (curve to the left) in column 51 of the location card is not used: every curve is"
               " computed turning right\n";
}

// The location card, told of once it is read, also when a later check of
// it fails the problem.
void readLocation(Problem& p, CardSource& in, Report& rep, std::ostream& console) {
    try {
        readLocationCard(p, in, rep);
    } catch (const ProblemError&) {
        tellOfLeftCurve(p, console);
        throw;
    }
    tellOfLeftCurve(p, console);
}

void writeErrorLine(const Problem& p, Report& rep) {
    rep.put(Rec().text(" ERROR").I(p.IERR, 3).text(" PROB. NO. ").A(p.NPROB, 4));
}

// The problem cards up to the superelevation table, with the set-ups that
// follow them. A failed check throws ProblemError.
void readProblemCards(Problem& p, CardSource& in, Report& rep, const ProblemSteps& steps,
                      std::ostream& console) {
    writeHeader(p, rep);
    echoTitle(p, in, rep);
    readLocation(p, in, rep, console);
    readCurveCard(p, in, rep);
    steps.setupAlignment(p);
    readProfileStationCard(p, in, rep);
    readGradeCard(p, in, rep);
    steps.setupProfile(p);
    steps.readCrownCards(p, in, rep);
}

// One problem from its title card on. False when it failed with IERR.
bool runProblem(Problem& p, CardSource& in, Report& rep, const ProblemSteps& steps,
                std::ostream& console) {
    try {
        readProblemCards(p, in, rep, steps, console);
        p.IRET = 0;
        steps.solve(p, in, rep);
        watchProblemEnded(p.IRET != 1);
        return p.IRET != 1;
    } catch (const ProblemError& e) {
        p.IERR = e.code;
    } catch (const IndexFault&) {
        // A table index out of range: a case the geometry does not cover.
        p.IERR = ERIMPS;
    }
    watchProblemEnded(false);
    return false;
}

}  // namespace

std::string abortText(RunEnd end) {
    switch (end) {
    case RunEnd::ConversionError: return "input conversion error";
    case RunEnd::EndOfFile: return "end-of-file during read";
    case RunEnd::InternalError: return "internal error";
    case RunEnd::Normal: break;
    }
    return "";
}

ProblemSteps engineSteps() { return {setupAlignment, setupProfile, readCrownCards, PH2}; }

RunResult runDeck(Problem& p, CardSource& in, Report& rep, const RunClock& clock,
                  const std::string& inputName, const ProblemSteps& steps, std::ostream& console) {
    initConstants(p);
    RunResult result;
    try {
        // Blank cards before the first title card are passed over; an input
        // of nothing else is an empty one.
        std::optional<Card> title = nextTitleCard(in);
        if (!title) throw EndOfInputError(1);
        Card& first = *title;
        readTitleFields(p, first);
        bool settingsTaken = false;
        State state = State::Problem;
        try {
            checkFirstTitle(p, first);
            takeRunClock(p, clock);
            settingsTaken = true;
        } catch (const ProblemError& e) {
            p.IERR = e.code;
            state = State::Skipping;
        }
        while (state != State::Ended) {
            switch (state) {
            case State::Problem:
                state = runProblem(p, in, rep, steps, console) ? State::BetweenProblems : State::Skipping;
                break;
            case State::BetweenProblems: {
                // A solved problem: whatever card follows, but a blank one,
                // is the next title card.
                auto c = nextTitleCard(in);
                if (!c || c->titlePlace() == TitlePlace::End) {
                    state = State::Ended;
                } else {
                    readTitleFields(p, *c);
                    state = State::Problem;
                }
                break;
            }
            case State::Skipping:
                writeErrorLine(p, rep);
                state = State::Ended;
                while (auto c = in.tryRead()) {
                    if (c->titlePlace() == TitlePlace::End) break;
                    if (!hasKind(p, *c, kKindStar)) continue;
                    readTitleFields(p, *c);
                    // The run's first card failed: this '*' card sets the
                    // units and the date and time instead.
                    if (!settingsTaken) {
                        checkFirstTitle(p, *c);
                        takeRunClock(p, clock);
                        settingsTaken = true;
                    }
                    state = State::Problem;
                    break;
                }
                break;
            case State::Ended:
                break;
            }
        }
    } catch (const CardConversionError& e) {
        result = {RunEnd::ConversionError, e.cardNumber};
    } catch (const EndOfInputError& e) {
        result = {RunEnd::EndOfFile, e.cardNumber};
    } catch (const std::exception&) {
        result = {RunEnd::InternalError, in.cardsRead()};
    }
    if (result.end != RunEnd::Normal) {
        // A report that stops early must never pass for a complete one.
        rep.put(Rec().text(" *** RUN ENDED: ").text(abortText(result.end)).text(" at card ")
                    .text(std::to_string(result.cardNumber)).text(" of ").text(inputName));
    }
    return result;
}

}  // namespace dg
