#include "driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "alignment.h"
#include "arrays.h"
#include "crown_cards.h"
#include "fault_watch.h"
#include "filewrite/file_turn.h"
#include "filewrite/output_file.h"
#include "filewrite/report_name.h"
#include "filewrite/standard_fds.h"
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
    while (c && atTitlePlace(c->bytes()) == TitlePlace::Blank);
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

std::string abortText(RunEnd end) {
    switch (end) {
    case RunEnd::ConversionError: return "input conversion error";
    case RunEnd::EndOfFile: return "end-of-file during read";
    case RunEnd::InternalError: return "internal error";
    case RunEnd::Normal: break;
    }
    return "";
}

// The console line of a wait for `name`: once a run, however often the
// name comes to stand for another file that is held in turn.
std::function<void()> tellOfWaits(const std::string& name) {
    return [&name, told = false]() mutable {
        if (!std::exchange(told, true))
            std::cerr << "dgex: waiting for " << name << ", which another program holds" << std::endl;
    };
}

// The input opened for reading where it is a regular file (a pipe is not
// waited on), or -1.
int openRegular(const std::string& name) {
    UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return fd.release();
}

enum class InputOpen { Held, Missing, IsReport };

// The input as it stands now, held by a shared lock while the run reads
// it, so that a writer that takes turns (the builder's Save) does not
// write it under the run. After a wait for such a writer the name may
// stand for a new file: that one is read. The report may not be the same
// file, by any name: that is checked on the file the run reads, before it
// is locked.
InputOpen openInput(const std::string& name, const struct stat& report, UniqueFd& fd) {
    const auto tell = tellOfWaits(name);
    for (int tries = 0; tries < 100; ++tries) {
        fd.reset(openRegular(name));
        struct stat st {}, now {};
        if (!fd || ::fstat(fd.get(), &st) != 0) return InputOpen::Missing;
        if (sameFile(st, report)) return InputOpen::IsReport;
        if (lockWhole(fd.get(), F_RDLCK, tell) == Locked::Failed) return InputOpen::Missing;
        if (::stat(name.c_str(), &now) == 0 && sameFile(now, st)) return InputOpen::Held;
    }
    return InputOpen::Missing;
}

// The input's bytes, read from its descriptor.
class InputBuffer : public std::streambuf {
public:
    explicit InputBuffer(int fd) : fd_(fd) {}

protected:
    int_type underflow() override {
        for (;;) {
            const ssize_t n = ::read(fd_, space_, sizeof space_);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return traits_type::eof();
            setg(space_, space_, space_ + n);
            return traits_type::to_int_type(space_[0]);
        }
    }

private:
    int fd_;
    char space_[1 << 16];
};

}  // namespace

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
                if (!c || atTitlePlace(c->bytes()) == TitlePlace::End) {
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
                    if (atTitlePlace(c->bytes()) == TitlePlace::End) break;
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

int runMain(int argc, char** argv, const ReportTap& tap) {
    openClosedStandardFds();
    // A file-size limit then fails a write as a full disk does, and a reader
    // of a report pipe (or of the console) that went away fails a write
    // instead of ending the program with no word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    std::string input = argc > 1 ? argv[1] : "";
    if (input.find_first_not_of(' ') == std::string::npos) input = "DECKGEO.INP";
    const auto cannotOpen = [&input] {
        std::cerr << "dgex: cannot open input file " << input << "\n";
        return 1;
    };
    const auto isInput = [&input] {
        std::cerr << "dgex: the report file of " << input << " would be the input file itself; nothing written\n";
        return 1;
    };
    // A run that cannot read its input changes nothing; nor one whose report
    // is plainly its input (checked again on the file read, below).
    const std::string report = reportName(input);
    struct stat named {}, reported {};
    if (UniqueFd first(openRegular(input)); !first || ::fstat(first.get(), &named) != 0) return cannotOpen();
    if (::stat(report.c_str(), &reported) == 0 && sameFile(reported, named)) return isInput();

    // The turn on the report comes first: the input is read as it stands
    // once the run has it.
    cleanUpOnSignals();
    FileTurn turn;
    FileTurn::Options options;
    options.beforeWait = tellOfWaits(report);
    if (turn.take(report, options) != FileTurn::Result::Taken) {
        std::cerr << "dgex: cannot create report file " << report << ": " << turn.why() << "\n";
        return 1;
    }
    if (turn.notKeptApart())
        std::cerr << "dgex: " << report << " cannot be locked here: runs at once on it are not kept apart\n";
    UniqueFd inputFd;
    switch (openInput(input, turn.file(), inputFd)) {
    case InputOpen::Held: break;
    case InputOpen::Missing: return cannotOpen();
    case InputOpen::IsReport: return isInput();
    }
    OutputFile file(turn);
    if (!file.begin()) {
        std::cerr << "dgex: cannot create report file " << report << ": " << file.why() << "\n";
        return 1;
    }
    const std::unique_ptr<std::streambuf> tapped = tap ? tap(file.buffer()) : nullptr;
    std::ostream out(tapped ? tapped.get() : &file.buffer());

    auto p = std::make_unique<Problem>();
    InputBuffer inputBuffer(inputFd.get());
    std::istream in(&inputBuffer);
    CardSource cards(in);
    Report rep(out);
    RunResult r = runDeck(*p, cards, rep, readLocalClock(), input);
    out.flush();
    if (!file.commit(out.good())) {
        std::cerr << "dgex: error writing report file " << report << ": " << file.why()
                  << (file.cutOff() ? " (written in place: the report is cut off)" : "") << "\n";
        return 1;
    }
    if (r.end != RunEnd::Normal) {
        std::cerr << "dgex: " << abortText(r.end) << " at card " << r.cardNumber << " of " << input
                  << "\n";
        return r.end == RunEnd::InternalError ? 3 : 2;
    }
    return 0;
}

}  // namespace dg
