// Opening a deck to look at its cards never changes it: every card of
// every example, and of the decks of tests/data/, is double-clicked in the
// real view and its editor confirmed unchanged, the deck is saved, every
// line of the saved file equals the original's but for blanks at its end,
// and the engine's report of the saved file equals that of the original
// but for the run's date and time.
//
// every-card-form.inp (English input, both report units) holds what the
// examples lack: every longitudinal line type with full-width remarks,
// skip digits other than 1, symbology letters the dialog does not offer
// and numbers in columns no dialog shows; hand-typed numbers with more
// decimals than their fields hold; T cards with 14 remarks, a SKEW card
// with a CODE word other than STAT, negative packed angles above and under
// one degree and one typed with a point, a coordinate continuation card
// with text after its fields; a parabolic crown with a number in its
// unused field; a level crown; a title continued with CONT; a coordinate
// span and an ordinary span with letter ids; bents with negative angles
// under one degree and a character other than B, C or S in column 50;
// and two problems that the engine stops, with error 11 at a T card whose
// CODE word does not go with its LINE word and with error 10 at a PREV
// back bent.
//
// hand-typed-variants.inp (English input, metric report) holds the
// variants of those: span ids 01, " 7" and "7 ", a title of 80 columns
// and one with C in column 77 but not CONT, a comment card after CONT,
// coordinate spans with remarks and one not last, a span word other than
// SPAN or COOR; SAME back bents with and without remarks, a SAME ahead
// bent, a railing digit other than 1, letters in column 50; packed angles
// of -0000001, -3595999, -1000000 (PARL), 99999999 on bents and
// -0000001, -9959599, -9999999, -8930000 on T cards; T cards PARL/COOR
// and ANGL/NORM, a coordinate continuation card, and a bent type and a
// longitudinal line type the engine does not know.
//
// control-bytes.inp (made from curved-bridge.inp) holds TAB, NUL and lone
// CR bytes inside lines, which the engine reads as columns: in titles, a
// continuation title, remarks of every card family and the location
// card's unused columns (two problems solved); a NUL in a T card's CODE
// word (error 11); an empty line where the crown card belongs (a blank
// card, error 6) and lines beginning with TAB, NUL and CR; and a TAB in a
// numeric field, which ends the run with an input conversion error.
//
// no-end-card.inp and no-end-card-empty-lines.inp are curved-bridge.inp
// without its 9 card, followed by one empty line (which the engine takes
// as the next problem's title card, then the input ends: exit status 2)
// and by three (CR LF, LF and a lone CR at the end: a blank title and
// location card, error 2). nine-end-after-30-lines.inp is a problem of
// alignment-crown.inp with 30 longitudinal lines, a "9  END" card, which
// the engine takes as the end of the lines, and an empty line, which it
// reads as the span card (error 9; without it the input ends: exit 2).
//
// curved-bridge.inp is run again with marks in column 1 of its coordinate
// continuation card (line 40), which the engine reads as point 2 whatever
// that column holds, and cut after that card marked 9 and followed by
// empty lines: the engine reads them as the span's next T card (error 11),
// and without them the input would end inside the problem.
//
// hand-typed-fields.inp (two problems the engine solves) holds numbers as
// the engine reads them and the dialogs must show them: blanks inside
// numbers, D and signed exponents, values left-aligned in fields with
// implied decimals (a line offset 12, superelevation rates, a bent station
// 1234), degrees of 9 0, a line and a T card numbered "1 ", left-aligned
// and blank-split packed angles on bent and T cards, and letter bent
// numbers A1, B2 and A2.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "fakes.h"
#include "shell/coordcont.h"

namespace {

struct EngineRun {
  int exitCode = -1;
  std::string report;  // date and time masked
};

// The engine on `input` from its own directory, so that any file name the
// report prints is the same for the original and the saved deck.
EngineRun RunEngine(const QString& input) {
  QProcess p;
  p.setWorkingDirectory(QFileInfo(input).absolutePath());
  p.start(DGEX_PATH, {QFileInfo(input).fileName()});
  EngineRun run;
  if (!p.waitForFinished(30000)) return run;
  run.exitCode = p.exitCode();
  QString rpt = QFileInfo(input).absolutePath() + "/" + QFileInfo(input).completeBaseName() + ".RPT";
  run.report = Slurp(rpt.toStdString());
  // Day, month, hour and minute print blank-padded (" 7").
  static const QRegularExpression stamp("DATE: [ \\d/]+  TIME: [ \\d]+:[ \\d]+");
  run.report = QString::fromLatin1(run.report.data(), qsizetype(run.report.size()))
                   .replace(stamp, "DATE: --/--/----  TIME: --:--")
                   .toLatin1()
                   .toStdString();
  return run;
}

std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
  from = from == std::string::npos ? 0 : from + 1;
  auto line = [from](const std::string& s) { return s.substr(from, s.find('\n', from) - from); };
  return "\n  was: " + line(a) + "\n  now: " + line(b);
}

// A file's lines as the engine reads them (ended by LF or CR LF, a CR at
// the very end too), blanks at their ends dropped, and the empty lines
// after a last line with 9 in column 1 (but not END in columns 4 to 6, nor
// a coordinate continuation card), where the run ends, left out.
std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < bytes.size()) {
    size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
    from = end + 1;
  }
  size_t last = lines.size();
  while (last > 0 && lines[last - 1].empty()) --last;
  if (last > 0 && lines[last - 1][0] == '9' && (lines[last - 1] + "   ").substr(3, 3) != "END" &&
      !IsContinuationCard(lines, int(last) - 1))
    lines.resize(last);
  return lines;
}

std::string Deck(const std::vector<std::string>& cards) {
  std::string bytes;
  for (const auto& c : cards) bytes += c + "\r\n";
  return bytes;
}

// curved-bridge.inp with `mark` in column 1 of its coordinate continuation
// card; cut after that card and followed by empty lines when `cut`.
std::string MarkedPoint2(const std::string& bytes, char mark, bool cut) {
  constexpr size_t kPoint2 = 39;  // line 40
  std::vector<std::string> lines;
  for (size_t from = 0; from < bytes.size();) {
    size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  if (lines.size() <= kPoint2 || !IsContinuationCard(lines, int(kPoint2))) return "";
  lines[kPoint2][0] = mark;
  if (cut) lines.resize(kPoint2 + 1);
  return Deck(lines) + (cut ? "\r\n\r\n\n" : "");
}

}  // namespace

class RoundTripTest : public QObject {
  Q_OBJECT
 private slots:
  void confirmingEveryCardUnchangedKeepsTheReport_data() {
    QTest::addColumn<QString>("path");
    // Column 1 of curved-bridge.inp's point 2 card ('\0': the file as it
    // stands), and whether the deck ends after it.
    QTest::addColumn<char>("point2Mark");
    QTest::addColumn<bool>("endsAtPoint2");
    for (const QFileInfo& f : QDir(DG_EXAMPLES_DIR).entryInfoList({"*.inp"}, QDir::Files, QDir::Name))
      QTest::newRow(qPrintable(f.fileName())) << f.absoluteFilePath() << '\0' << false;
    QTest::newRow("every-card-form.inp")
        << QString(DG_EXAMPLES_DIR "/../builder/tests/data/every-card-form.inp") << '\0' << false;
    QTest::newRow("hand-typed-variants.inp")
        << QString(DG_EXAMPLES_DIR "/../builder/tests/data/hand-typed-variants.inp") << '\0' << false;
    QTest::newRow("hand-typed-fields.inp")
        << QString(DG_EXAMPLES_DIR "/../builder/tests/data/hand-typed-fields.inp") << '\0' << false;
    // An example with the forms the dialogs cannot show put in: 'B' report
    // units, letter span ids, SAME remarks, column 50 '0', negative angles
    // under a degree, PREV on the back bent.
    QTest::newRow("edited-flat-crossing.inp")
        << QString(DG_EXAMPLES_DIR "/../builder/tests/data/edited-flat-crossing.inp") << '\0' << false;
    QTest::newRow("control-bytes.inp")
        << QString(DG_EXAMPLES_DIR "/../builder/tests/data/control-bytes.inp") << '\0' << false;
    QTest::newRow("no-end-card.inp")
        << QString(DG_EXAMPLES_DIR "/../builder/tests/data/no-end-card.inp") << '\0' << false;
    QTest::newRow("no-end-card-empty-lines.inp")
        << QString(DG_EXAMPLES_DIR "/../builder/tests/data/no-end-card-empty-lines.inp") << '\0' << false;
    QTest::newRow("nine-end-after-30-lines.inp")
        << QString(DG_EXAMPLES_DIR "/../builder/tests/data/nine-end-after-30-lines.inp") << '\0' << false;
    const QString curved = DG_EXAMPLES_DIR "/curved-bridge.inp";
    for (char mark : std::string("*ET1A"))
      QTest::newRow(qPrintable(QString("curved-bridge.inp, point 2 marked ") + mark)) << curved << mark << false;
    QTest::newRow("curved-bridge.inp ending at point 2 marked 9, then empty lines") << curved << '9' << true;
  }

  void confirmingEveryCardUnchangedKeepsTheReport() {
    QFETCH(QString, path);
    QFETCH(char, point2Mark);
    QFETCH(bool, endsAtPoint2);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("was") && QDir(dir.path()).mkpath("now"));
    const QString was = dir.filePath("was/DECK.INP"), now = dir.filePath("now/DECK.INP");
    if (point2Mark == '\0') {
      QVERIFY(QFile::copy(path, was));
    } else {
      const std::string marked = MarkedPoint2(Slurp(path.toStdString()), point2Mark, endsAtPoint2);
      QVERIFY(!marked.empty());
      Put(was.toStdString(), marked);
    }

    Builder b;
    b.files.answers.push_back(was.toStdString());
    b.doc().OnFileOpen();
    QVERIFY2(b.messages.shown.empty(), b.messages.last().c_str());
    const std::vector<std::string> original = b.lines();
    QVERIFY(!original.empty());

    // Every editor confirmed as it opens, choosers included; a dialog that
    // refuses its own values is a fault.
    std::vector<std::string> refused;
    for (int i = 0; i < int(original.size()); ++i) {
      b.view().m_cardList->SetCurSel(i);
      b.dialogs.scripts.assign(4, [&refused, i, &b](fw::DataDialog& d) {
        if (!d.PressOk())
          refused.push_back("card " + std::to_string(i + 1) + " (" + d.windowTitle().toStdString() +
                            "): " + b.messages.last());
      });
      b.view().OnDblclkCardList();
      b.dialogs.scripts.clear();
    }
    QCOMPARE(b.messages.unexpected, 0);
    std::string refusals;
    for (const std::string& r : refused) refusals += "\n" + r;
    QVERIFY2(refused.empty(), refusals.c_str());

    b.files.answers.push_back(now.toStdString());
    b.doc().OnFileSaveAs();
    QVERIFY(!b.doc().IsModified());
    const std::vector<std::string> saved = b.lines();
    QCOMPARE(saved.size(), original.size());
    // Confirmed unchanged, every card comes back as it was, but for blanks
    // added at its end.
    for (size_t i = 0; i < saved.size(); ++i) {
      std::string padded = original[i];
      padded.resize(std::max(padded.size(), saved[i].size()), ' ');
      QVERIFY2(saved[i] == padded.substr(0, saved[i].size()) && saved[i].size() >= original[i].size(),
               ("card " + std::to_string(i + 1) + ": " + original[i]).c_str());
    }

    // And the saved file holds every line of the original, byte for byte
    // but for blanks at its end.
    const std::vector<std::string> wasLines = FileLines(Slurp(was.toStdString()));
    const std::vector<std::string> nowLines = FileLines(Slurp(now.toStdString()));
    QCOMPARE(nowLines.size(), wasLines.size());
    for (size_t i = 0; i < nowLines.size(); ++i)
      QVERIFY2(nowLines[i] == wasLines[i], ("line " + std::to_string(i + 1) + ": " + wasLines[i]).c_str());

    EngineRun before = RunEngine(was), after = RunEngine(now);
    QVERIFY(!before.report.empty());
    if (before.report == after.report && before.exitCode == after.exitCode) return;

    // Name the cards whose own edit changes the report.
    std::string culprits;
    for (size_t i = 0; i < original.size(); ++i) {
      if (saved[i] == original[i]) continue;
      std::vector<std::string> one = original;
      one[i] = saved[i];
      Put(now.toStdString(), Deck(one));
      EngineRun single = RunEngine(now);
      if (single.report != before.report || single.exitCode != before.exitCode)
        culprits += "\ncard " + std::to_string(i + 1) + "\n  was: " + original[i] + "\n  now: " + saved[i] +
                    FirstDifference(before.report, single.report);
    }
    QFAIL(("the report changed (exit " + std::to_string(before.exitCode) + " -> " +
           std::to_string(after.exitCode) + ")" + culprits)
              .c_str());
  }
};

static RegisterTest reg("RoundTripTest", [] { return new RoundTripTest; });
#include "roundtrip_test.moc"
