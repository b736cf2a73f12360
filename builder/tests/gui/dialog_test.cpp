// Dialog data exchange: members to controls and back, the range checks
// with their prompts (the dialog stays open), unit labels, radio groups,
// check boxes and choosers, under a comma-decimal locale.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include "editors/problem/comment.h"
#include "fakes.h"
#include "../cards_helpers.h"
#include "../german_locale.h"

namespace {

// A dialog of the kinds of members the card dialogs bind.
class SampleDialog : public fw::DataDialog {
 public:
  // Each control id is bound to a member. Range and NoRange take a CardFit of columns and
  // decimals, and the fit narrows the limit shown. IntRange(-360, 360, 3) is prompted as -99 to
  // 360 because "-100" takes four columns. NoRange with CardFit{6, 4} on the rate gives -9.9999 to
  // 99.9999.
  explicit SampleDialog(int units) : DataDialog(999, nullptr, "SAMPLE", units) {
    beginGroup("Values");
    // The explicit limits equal what ten columns with four decimals hold, so the prompt for the
    // station shows them unchanged.
    addDouble(1, "Station", station, fw::Range(-99999.9999, 999999.9999, fw::CardFit{10, 4}),
              fw::kFeetOrMetres);
    addInt(2, "Deg.", degrees, fw::IntRange(-360, 360, 3));
    addDouble(3, "Rate", rate, fw::NoRange(fw::CardFit{6, 4}), fw::UnitLabel{"in/ft", ""});
    endGroup();
    // The member holds the index of the checked button in list order, so 11 ("Right") gives 1; -1
    // leaves both unchecked, as the first test checks.
    addRadioGroup("Direction", direction, {{10, "Left"}, {11, "Right"}});
    addCheck(20, "Skip", skip);
  }
  double station = 12.3456;
  int degrees = -5;
  double rate = 0;
  int direction = -1;
  int skip = 0;
};

}  // namespace

class DialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every slot, so each test fails at once when the de_DE.UTF-8 C locale cannot be set
  // or does not print a comma.
  void init() { QVERIFY(locale.active()); }

  // Under the German locale, controls still show "12.3456" and parse "1050.25" with a point. A
  // number formatted or parsed through either locale would turn up as a comma here.
  void membersShowAndComeBackWithoutTheLocale() {
    Builder b;
    SampleDialog d(0);
    // The queued script runs while DoModal holds the dialog open; it stands in for the user and
    // must end with OK or Cancel.
    b.dialogs.scripts.push_back([](fw::DataDialog& dlg) {
      QCOMPARE(dlg.controlText(1), std::string("12.3456"));
      QCOMPARE(dlg.controlText(2), std::string("-5"));
      QVERIFY(!dlg.isChecked(10) && !dlg.isChecked(11));
      QVERIFY(!dlg.isChecked(20));
      dlg.setControlText(1, "1050.25");
      dlg.setControlText(3, "0.0125");
      dlg.setChecked(11, true);
      dlg.setChecked(20, true);
      QVERIFY(dlg.PressOk());
    });
    QCOMPARE(d.DoModal(), fw::IDOK);
    QCOMPARE(d.m_ok, 1);
    QCOMPARE(d.station, 1050.25);
    QCOMPARE(d.rate, 0.0125);
    QCOMPARE(d.direction, 1);
    QCOMPARE(d.skip, 1);
    // No prompt may appear on the way: every typed value lies within its range.
    QVERIFY(b.messages.shown.empty());
  }

  // Each case gets a fresh builder and dialog. UpdateData(false) fills the controls from the
  // members without DoModal, so PressOk runs the checks directly.
  void rangeChecksKeepTheDialogOpen() {
    struct Case {
      int id;
      const char* text;
      const char* prompt;
    };
    // "12,5" is refused as not a number even under the comma locale. "-99999.99995" lies beyond
    // the limit by less than its last shown decimal, and it is refused rather than rounded in.
    const Case cases[] = {
        {1, "1000000", "Enter a number between -99999.9999 and 999999.9999."},
        {1, "-99999.99995", "Enter a number between -99999.9999 and 999999.9999."},
        {1, "12,5", "Enter a number."},
        {1, "", "Enter a number."},
        {2, "361", "Enter an integer between -99 and 360."},
        {2, "-100", "Enter an integer between -99 and 360."},
        {2, "1.5", "Enter an integer."},
        {3, "100", "Enter a number between -9.9999 and 99.9999."},
    };
    for (const Case& c : cases) {
      Builder b;
      SampleDialog d(0);
      d.UpdateData(false);
      d.setControlText(c.id, c.text);
      QVERIFY2(!d.PressOk(), c.text);
      QCOMPARE(d.m_ok, 0);
      QVERIFY(d.result() != QDialog::Accepted);
      // Exactly one prompt per refusal: the first failing check stops the rest.
      QCOMPARE(b.messages.texts(), std::vector<std::string>{c.prompt});
      QCOMPARE(b.messages.shown[0].icon, fw::Icon::Exclamation);
      QCOMPARE(d.station, 12.3456);  // refused: the member keeps its value
      // Mended, the same dialog closes.
      d.setControlText(c.id, "1");
      QVERIFY(d.PressOk());
    }
  }

  // The lower limits themselves, -99999.9999 and -99, are inside the range.
  void widestValuesPass() {
    Builder b;
    SampleDialog d(0);
    d.UpdateData(false);
    d.setControlText(1, "-99999.9999");
    d.setControlText(2, "-99");
    QVERIFY(d.PressOk());
    QCOMPARE(d.station, -99999.9999);
    QCOMPARE(d.degrees, -99);
  }

  // One PressCancel script for each DoModal, used in order. Units 1 makes kFeetOrMetres show its
  // metric label, while the rate's empty metric label hides it.
  void unitLabelsFollowTheUnitsFlag() {
    Builder b;
    b.dialogs.scripts = {PressCancel(), PressCancel()};
    SampleDialog english(0), metric(1);
    english.DoModal();
    metric.DoModal();
    QVERIFY(english.unitLabelVisible(1));
    QVERIFY(english.unitLabelVisible(3));  // "in/ft"
    QVERIFY(metric.unitLabelVisible(1));   // "m"
    QVERIFY(!metric.unitLabelVisible(3));  // no rate label in metric units
    // Cancel leaves m_ok at 0.
    QCOMPARE(english.m_ok, 0);
  }

  // Field 1010 takes at most 4 characters, field 1012 at most 68, and any character outside
  // Latin-1 is refused because a card column holds one byte.
  void problemDialogChecksItsTexts() {
    struct Case {
      int id;
      std::string text;
      const char* prompt;
    };
    const Case cases[] = {
        {1010, "12345", "Enter no more than 4 characters."},
        {1012, std::string(69, 'T'), "Enter no more than 68 characters."},
        {1012, "BRIDGE \u20AC", "Enter only characters that take one card column."},
    };
    for (const Case& c : cases) {
      Builder b;
      CComment d(CComment::IDD, nullptr);
      d.UpdateData(false);
      // The euro case is found by its UTF-8 lead byte. It is set on the QLineEdit as a QString
      // decoded from UTF-8, not through setControlText.
      if (c.text.find('\xE2') != std::string::npos)
        qobject_cast<QLineEdit*>(d.control(c.id))->setText(QString::fromStdString(c.text));
      else
        d.setControlText(c.id, c.text);
      QVERIFY(!d.PressOk());
      QCOMPARE(b.messages.texts(), std::vector<std::string>{c.prompt});
    }
    // Latin-1 letters take one column each and pass.
    Builder b;
    CComment d(CComment::IDD, nullptr);
    d.UpdateData(false);
    qobject_cast<QLineEdit*>(d.control(1012))->setText(QString::fromUtf8("BRÜCKE ÄÖ"));
    d.setControlText(1010, "1234");
    QVERIFY(d.PressOk());
    // The title member keeps Latin-1 bytes: Ü is 0xDC, Ä 0xC4, Ö 0xD6.
    QCOMPARE(d.m_fields.title, std::string("BR\xDC" "CKE \xC4\xD6"));
    // Initial values when adding: empty texts, nothing chosen; what the
    // user types, wherever the cursor stands, starts in columns 5 and 9.
    CComment fresh(CComment::IDD, nullptr);
    fresh.UpdateData(false);
    QCOMPARE(fresh.controlText(1010), std::string());
    QCOMPARE(fresh.controlText(1012), std::string());
    QVERIFY(!fresh.isChecked(1052) && !fresh.isChecked(1053) && !fresh.isChecked(1011));
    for (auto [id, text] : {std::pair{1010, "12"}, std::pair{1012, "TITLE"}}) {
      auto* edit = qobject_cast<QLineEdit*>(fresh.control(id));
      edit->end(false);
      QTest::keyClicks(edit, text);
    }
    fresh.setChecked(1052, true);
    QVERIFY(fresh.PressOk());
    // Checking 1052 writes "E" in column 1, "12" starts at column 5 and "TITLE" at column 9.
    QCOMPARE(Cols(FormatProblemCard(fresh.m_fields), 1, 14), std::string("E   12  TITLE "));
  }

  // Shown, a card dialog starts on its first field with its text
  // selected: what is typed replaces it, Enter confirms it. Tab goes
  // through the fields in their order, then OK and Cancel; a chooser starts
  // on its first choice, and Escape cancels it.
  void dialogsStartOnTheirFirstField() {
    Builder b;
    // The second argument selects card 0, which the double-click then edits.
    b.load({"1     9000.    11000.    10000. 90                R1:50"}, 0);
    std::vector<std::string> tabbed;  // where each Tab went
    b.dialogs.scripts.push_back([&tabbed](fw::DataDialog& d) {
      d.show();
      QVERIFY(QTest::qWaitForWindowActive(&d));
      auto* first = qobject_cast<QLineEdit*>(d.control(1013));
      QVERIFY(first);
      QCOMPARE(QApplication::focusWidget(), first);
      QCOMPARE(first->selectedText(), first->text());
      QTest::keyClicks(first, "9001");
      QCOMPARE(first->text(), QString("9001"));
      auto* box = d.findChild<QDialogButtonBox*>();
      auto named = [&d, box](QWidget* w) {
        if (w == box->button(QDialogButtonBox::Ok)) return std::string("OK");
        if (w == box->button(QDialogButtonBox::Cancel)) return std::string("Cancel");
        for (int id : {1013, 1014, 1015, 1016, 1017, 1018, 1019, 1048, 1049})
          if (d.control(id) == w) return std::to_string(id);
        return std::string("?");
      };
      // Once round the dialog, back to the first field.
      for (int i = 0; i < 20 && (tabbed.empty() || tabbed.back() != "1013"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed.push_back(named(QApplication::focusWidget()));
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    b.view().OnDblclkCardList();
    // Tab order follows the fields' order on the form, so 1017 comes before 1016 and ids 1049 and
    // the remaining controls are not stops.
    QCOMPARE(tabbed, (std::vector<std::string>{"1014", "1015", "1017", "1016", "1018", "1019", "1048",
                                               "OK", "Cancel", "1013"}));
    QCOMPARE(b.dialogs.captions.size(), size_t(1));
    // "9001" is written back in columns 2-11 as "  90010000", that is 9001 with four implied
    // decimals. The other columns keep the card's own text, and past the text the line is blank.
    QCOMPARE(b.lines()[0].substr(0, 11), std::string("1  90010000"));
    const std::string rest = "    11000.    10000. 90                R1:50";
    QCOMPARE(b.lines()[0].substr(11, rest.size()), rest);
    QVERIFY(b.lines()[0].find_first_not_of(' ', 11 + rest.size()) == std::string::npos);

    // Adding a T card opens the chooser first. Escape cancels it, so no card is added and the deck
    // stays at one line.
    b.chooseType(11);
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      d.show();
      QVERIFY(QTest::qWaitForWindowActive(&d));
      QCOMPARE(QApplication::focusWidget(), d.control(1195));
      QVERIFY(!d.isChecked(1195));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    b.view().OnAddCard();
    QCOMPARE(b.dialogs.captions.back(), std::string("TRANSVERSE LINE DATA"));
    QCOMPARE(b.lines().size(), size_t(1));
    QCOMPARE(b.dialogs.unexpected, 0);
  }

  // A fresh chooser for each call, since each one is shown once.
  void choosers() {
    Builder b;
    auto chooser = [] {
      return std::make_unique<fw::ChooserDialog>(139, nullptr, "CROWN & LANE DEFINITIONS -CARD5",
                                                 "Crown / Lane Type",
                                                 std::initializer_list<fw::RadioButton>{
                                                     {1036, "Parabolic Crown"},
                                                     {1037, "SuperElevated Lanes"},
                                                     {1038, "Level Crown"}});
    };
    // The three scripts are used in order by the three Choose calls below. 1037 is the second
    // button, so the third call returns index 1.
    b.dialogs.scripts = {PressCancel(), PressOk(), [](fw::DataDialog& d) {
                           d.setChecked(1037, true);
                           d.PressOk();
                         }};
    QCOMPARE(chooser()->Choose(), -1);  // cancelled
    QCOMPARE(chooser()->Choose(), -1);  // OK with nothing chosen
    QCOMPARE(chooser()->Choose(), 1);
  }

 private:
  // Built with the test object, so the German locale holds for every slot; its destructor restores
  // the C locale in both the C library and Qt.
  GermanLocale locale;
};

// Registers a factory under the given name.
static RegisterTest reg("DialogTest", [] { return new DialogTest; });
#include "dialog_test.moc"
