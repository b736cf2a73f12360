#include "run_main.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>
#include <utility>

#include "driver.h"
#include "filewrite/file_turn.h"
#include "filewrite/output_file.h"
#include "report_name.h"

namespace dg {

namespace {

// Descriptors 0-2 that a caller left closed (a cron wrapper, a careless
// daemon) are opened on /dev/null, before anything else is opened: else
// the next file opened would take one of them, and a message meant for the
// console would be written into it.
void openClosedStandardFds() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free descriptor: this one.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) ::close(null);
    }
}

// The console line of a wait for `name`: once a run, however often the
// name comes to stand for another file that is held in turn.
std::function<void()> tellOfWaits(const std::string& name) {
    return [&name, told = false]() mutable {
        if (!std::exchange(told, true))
            std::cerr << "dgex: waiting for " << name << ", which another program holds" << std::endl;
    };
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

int runMain(int argc, char** argv, const ReportTap& tap) {
    openClosedStandardFds();
    // A file-size limit then fails a write as a full disk does, and a reader
    // of a report pipe (or of the console) that went away fails a write
    // instead of ending the program with no word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    std::string input = argc > 1 ? argv[1] : "";
    if (input.find_first_not_of(' ') == std::string::npos) input = "DECKGEO.INP";
    const std::string report = reportName(input);
    const auto fails = [](const char* what, const std::string& name, const Outcome& o, const char* more = "") {
        std::cerr << "dgex: " << what << " " << name << ": " << o.reason() << more << "\n";
        return 1;
    };
    const auto isInput = [&input] {
        std::cerr << "dgex: the report file of " << input << " would be the input file itself; nothing written\n";
        return 1;
    };
    // A run that cannot read its input changes nothing; nor one whose report
    // is plainly its input (checked again on the file read, below).
    struct stat named {}, reported {};
    {
        UniqueFd first;
        if (Outcome o = openToRead(input, first, named); !o) return fails("cannot open input file", input, o);
    }
    if (::stat(report.c_str(), &reported) == 0 && sameFile(reported, named)) return isInput();

    // The turn on the report comes first: the input is read as it stands
    // once the run has it.
    cleanUpOnSignals();
    FileTurn turn;
    if (Outcome o = takeTurn(report, {false, tellOfWaits(report)}, turn); !o)
        return fails("cannot create report file", report, o);
    if (turn.notKeptApart)
        std::cerr << "dgex: " << report << " cannot be locked here: runs at once on it are not kept apart\n";
    UniqueFd inputFd;
    if (Outcome o = takeReadTurn(input, turn.st, tellOfWaits(input), inputFd); !o)
        return o.what == Outcome::IsTheReport ? isInput() : fails("cannot open input file", input, o);
    OutputFile file(turn);
    if (Outcome o = file.begin(); !o) return fails("cannot create report file", report, o);
    const std::unique_ptr<std::streambuf> tapped = tap ? tap(file.buffer()) : nullptr;
    std::ostream out(tapped ? tapped.get() : &file.buffer());

    auto p = std::make_unique<Problem>();
    InputBuffer inputBuffer(inputFd.get());
    std::istream in(&inputBuffer);
    CardSource cards(in);
    Report rep(out);
    RunResult r = runDeck(*p, cards, rep, readLocalClock(), input);
    out.flush();
    if (Outcome o = file.commit(out.good()); !o)
        return fails("error writing report file", report, o,
                     file.cutOff() ? " (written in place: the report is cut off)" : "");
    if (r.end != RunEnd::Normal) {
        std::cerr << "dgex: " << abortText(r.end) << " at card " << r.cardNumber << " of " << input << "\n";
        return r.end == RunEnd::InternalError ? 3 : 2;
    }
    return 0;
}

}  // namespace dg
