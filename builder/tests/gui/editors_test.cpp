// The card editors run from the card list: a chooser then a data dialog
// making a card, range checks refusing a value with its prompt, editing
// taking the form from the card's keyword, and the horizontal curve
// card's layout by the units flag.
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "shell/cardfile.h"

#include "editors/cardfields.h"
#include "editors/problem/comment.h"
#include "fakes.h"
#include "../cards_helpers.h"
#include "../german_locale.h"

namespace {

const std::string kEnglish = FormatProblemCard({0, 0, "1", "ENGLISH", 0});
const std::string kMetric = FormatProblemCard({1, 1, "1", "METRIC", 0});

// One field of a card in an English deck: the text its dialog shows, a
// text typed over it, and the columns OK writes for it.
struct FieldEdit {
  std::string card;
  int id;
  const char* shown;
  const char* typed;
  int col, width;
  const char* written;
};

// The card after its dialog showed the field and OK was pressed, the
// field retyped first or left as shown; empty when no dialog ran.
std::string ConfirmField(const FieldEdit& c, bool retype) {
  Builder b;
  b.load({kEnglish, c.card}, 1);
  b.dialogs.scripts.push_back([&c, retype](fw::DataDialog& d) {
    QCOMPARE(d.controlText(c.id), std::string(c.shown));
    if (retype) d.setControlText(c.id, c.typed);
    QVERIFY(d.PressOk());
  });
  b.view().OnDblclkCardList();
  return b.dialogs.captions.size() == 1 ? b.lines()[1] : std::string();
}

// Confirms the field, retyped or left as shown, and checks the card: the
// field holds what was typed (written) or the card's own text, every other
// column the card's own text.
void CheckConfirmedField(const FieldEdit& c, bool retype) {
  const std::string got = ConfirmField(c, retype);
  const std::string field = retype ? std::string(c.written) : Cols(c.card, c.col, c.col + c.width - 1);
  QVERIFY2(!got.empty() && Cols(got, c.col, c.col + c.width - 1) == field, (c.card + " -> " + got).c_str());
  QCOMPARE(Cols(got, 1, c.col - 1), Cols(c.card, 1, c.col - 1));
  QCOMPARE(Cols(got, c.col + c.width, 80), Cols(c.card, c.col + c.width, 80));
}

ScriptedDialogs::Script Choose(int id) {
  return [id](fw::DataDialog& d) {
    d.setChecked(id, true);
    d.PressOk();
  };
}

}  // namespace

class EditorsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(locale.active()); }

  void chooserThenDialogMakesABentCard() {
    Builder b;
    b.chooseType(9);  // Back Bent Data
    b.dialogs.scripts.push_back(Choose(1081));  // Skewed at a station
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      d.setControlText(1085, "2");
      d.setControlText(1149, "1000");
      d.setControlText(1084, "5");
      d.setControlText(1117, "3");
      d.setControlText(1118, "7.5");
      d.setControlText(1086, "PIER 2");
      d.setChecked(1066, true);  // solid line
      d.setChecked(1087, true);  // line 1
      d.setChecked(1132, true);  // line 12
      QVERIFY(d.PressOk());
    });
    b.view().OnAddCard();
    QCOMPARE(b.dialogs.captions,
             (std::vector<std::string>{"Back Bent Definition", "SKEW DATA -CARDB"}));
    QCOMPARE(b.lines().size(), size_t(1));
    std::string card = b.lines()[0];
    QCOMPARE(Cols(card, 1, 26), std::string("B  2SKEW  10000000  503075"));
    QCOMPARE(Cols(card, 27, 50), std::string(10, ' ') + "PIER 2       C");
    QCOMPARE(Cols(card, 51, 80), "1          1" + std::string(18, ' '));
    QVERIFY(b.doc().IsModified());
  }

  void chooserThenDialogMakesATCard() {
    Builder b;
    b.chooseType(11);
    b.dialogs.scripts.push_back(Choose(1195));  // Parallel / Normal
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      d.setControlText(1188, "1");
      d.setChecked(1186, true);
      d.setControlText(1189, "10.5");
      d.setChecked(1082, true);
      d.setControlText(1086, "TL1");
      d.setChecked(1119, true);  // line 2
      d.setChecked(1144, true);  // line 30
      QVERIFY(d.PressOk());
    });
    b.view().OnAddCard();
    QCOMPARE(b.dialogs.captions,
             (std::vector<std::string>{"TRANSVERSE LINE DATA", "PARL/NORM DATA"}));
    std::string card = b.lines().at(0);
    QCOMPARE(Cols(card, 1, 22), std::string("T 1PARLNORMA    105000"));
    QCOMPARE(Cols(card, 23, 52), std::string(13, ' ') + "1TL1            1");
    QCOMPARE(Cols(card, 80, 80), std::string("1"));
  }

  void cancelledOrEmptyChooserAddsNothing() {
    for (int type : {5, 7, 9, 10, 11}) {
      Builder b;
      b.chooseType(type);
      b.dialogs.scripts.push_back(PressCancel());
      b.view().OnAddCard();
      b.dialogs.scripts.push_back(PressOk());  // confirmed with nothing chosen
      b.view().OnAddCard();
      QCOMPARE(b.dialogs.captions.size(), size_t(2));  // only the choosers ran
      QVERIFY(b.lines().empty());
      QVERIFY(!b.doc().IsModified());
    }
  }

  void levelCrownNeedsNoDialogAndHasNothingToEdit() {
    Builder b;
    b.chooseType(5);
    b.dialogs.scripts.push_back(Choose(1038));
    b.view().OnAddCard();
    QCOMPARE(b.dialogs.captions, std::vector<std::string>{"CROWN & LANE DEFINITIONS -CARD5"});
    QCOMPARE(b.lines().at(0), "5LVL" + std::string(77, ' '));
    // A crown card with LVL in columns 2-4 is the level form, whatever follows.
    b.load({kEnglish, "5LVL", "5LVL   12"}, 2);
    b.view().OnDblclkCardList();
    QCOMPARE(b.messages.last(), std::string("Level Crowns have no entries to edit"));
    QCOMPARE(b.lines()[2], std::string("5LVL   12"));
    QCOMPARE(b.dialogs.captions.size(), size_t(1));
  }

  // The crown card's form is the engine's, by the whole code of columns
  // 2-4: PAR the parabolic dialog, LVL the message, any other code (a typo,
  // lower case, a blank) the lanes dialog with the ten offsets the engine
  // reads. OK unchanged keeps the code and every column; an offset typed
  // rewrites its field alone.
  void crownFormIsTheEnginesByItsCode() {
    const int ids[10] = {1056, 1039, 1040, 1041, 1042, 1078, 1079, 1062, 1063, 1064};
    const char* shown[10] = {"-26", "-14", "1.5", "-2", "-3", "4.5", "12", "0", "24", "26"};
    auto crown = [](const std::string& code) {
      return std::string(Laid().at(1, "5" + code).at(5, "    -26.    -14.     1.5     -2.  -30000")
                             .at(45, "    4.5    12.     0.    24.    26."));
    };
    const char* lanes = "S.E. LANE DEFINITIONS -CARD5";
    for (const char* code : {"PRA", "lvl", "X  ", "par", "PAX", "P  ", "   "}) {
      const std::string card = crown(code);
      {  // Shown as the engine reads it, confirmed unchanged.
        Builder b;
        b.load({kEnglish, card}, 1);
        b.dialogs.scripts.push_back([&](fw::DataDialog& d) {
          for (int k = 0; k < 10; ++k) QCOMPARE(d.controlText(ids[k]), std::string(shown[k]));
          QVERIFY(d.PressOk());
        });
        b.view().OnDblclkCardList();
        QCOMPARE(b.dialogs.captions, std::vector<std::string>{lanes});
        QCOMPARE(Cols(b.lines()[1], 1, 80), card);
        QVERIFY(b.messages.shown.empty());
      }
      Builder b;
      b.load({kEnglish, card}, 1);
      b.dialogs.scripts.push_back([](fw::DataDialog& d) {
        d.setControlText(1062, "1");  // Outside Pivot
        QVERIFY(d.PressOk());
      });
      b.view().OnDblclkCardList();
      std::string want = card;
      want.replace(58, 7, "  10000");
      QCOMPARE(Cols(b.lines()[1], 1, 80), want);
    }
    // PAR: the four parabolic fields from column 13; LVL: nothing to edit.
    Builder b;
    b.load({kEnglish, crown("PAR"), crown("LVL")}, 1);
    b.dialogs.scripts.push_back([&](fw::DataDialog& d) {
      for (int k = 1; k < 5; ++k) QCOMPARE(d.controlText(ids[k]), std::string(shown[k]));
      QVERIFY(d.PressOk());
    });
    b.view().OnDblclkCardList();
    QCOMPARE(b.dialogs.captions, std::vector<std::string>{"PARABOLIC CROWN DATA -CARD5"});
    QCOMPARE(Cols(b.lines()[1], 1, 80), crown("PAR"));
    b.view().m_cardList->SetCurSel(2);
    b.view().OnDblclkCardList();
    QCOMPARE(b.dialogs.captions.size(), size_t(1));
    QCOMPARE(b.messages.texts(), std::vector<std::string>{"Level Crowns have no entries to edit"});
    QCOMPARE(b.lines()[2], crown("LVL"));
  }

  void rangeChecksRefuseWithTheFieldsTrueLimits() {
    struct Case {
      int type;
      int chooseId;  // 0: no chooser
      int id;
      const char* text;
      const char* prompt;
    };
    const Case cases[] = {
        {1, 0, 1017, "-150", "Enter an integer between -99 and 360."},
        {1, 0, 1016, "60", "Enter an integer between 0 and 59."},
        {1, 0, 1018, "59.995", "Enter a number between 0 and 59.99."},
        {2, 0, 1043, "100", "Enter an integer between -9 and 99."},
        {2, 0, 1046, "-100000", "Enter a number between -99999.9999 and 999999.9999."},
        {4, 0, 1032, "9999.9995", "Enter a number between -999.999 and 9999.999."},
        {5, 1037, 1062, "1000", "Enter a number between -99.9999 and 999.9999."},
        {6, 0, 1057, "99.99995", "Enter a number between -9.9999 and 99.9999."},
        {8, 0, 1072, "100", "Enter no more than 2 characters."},
        {8, 0, 1073, "100", "Enter an integer between 0 and 99."},
        {7, 1170, 1179, "0", "Enter an integer between 1 and 99."},
        {7, 1171, 1179, "100", "Enter an integer between -9 and 99."},
        {7, 1171, 1159, "123", "Enter no more than 2 characters."},
        {7, 1176, 1154, "1000000", "Enter a number between -99999.9999 and 999999.9999."},
        {9, 1081, 1084, "-100", "Enter an integer between -99 and 360."},
        {9, 1067, 1088, "100", "Enter no more than 2 characters."},  // the engine reads it as text
        {11, 1200, 1150, "10000", "Enter a number between -999.9999 and 9999.9999."},
        {11, 1204, 1086, "ABCDEFGHIJKLMN", "Enter no more than 13 characters."},
        {11, 1203, 1086, "\xe4\xf6\xfc", nullptr},  // Latin-1 letters pass
    };
    for (const Case& c : cases) {
      Builder b;
      b.chooseType(c.type);
      if (c.chooseId) b.dialogs.scripts.push_back(Choose(c.chooseId));
      b.dialogs.scripts.push_back([&c, &b](fw::DataDialog& d) {
        d.setControlText(c.id, c.text);
        if (!c.prompt) {
          QVERIFY(d.PressOk());
          return;
        }
        QVERIFY2(!d.PressOk(), c.text);  // the dialog stays open
        QCOMPARE(b.messages.last(), std::string(c.prompt));
        d.PressCancel();
      });
      b.view().OnAddCard();
      QCOMPARE(b.lines().size(), size_t(c.prompt ? 0 : 1));
    }
  }

  void refusedValueCanBeMendedInTheSameDialog() {
    Builder b;
    b.chooseType(1);
    b.dialogs.scripts.push_back([&b](fw::DataDialog& d) {
      d.setControlText(1017, "-150");
      QVERIFY(!d.PressOk());
      QCOMPARE(b.messages.last(), std::string("Enter an integer between -99 and 360."));
      d.setControlText(1017, "-10");
      d.setControlText(1016, "30");
      d.setControlText(1018, "15");
      QVERIFY(d.PressOk());
    });
    b.view().OnAddCard();
    QCOMPARE(Cols(b.lines().at(0), 32, 51), std::string("-10301500         0R"));
  }

  void editingTakesTheFormFromTheKeyword() {
    struct Case {
      std::string card;
      const char* caption;  // nullptr: no dialog and the card stays
      std::string after;    // how the card starts after OK at once (empty: as before)
    };
    const Case cases[] = {
        {"7 3ARC     -125000", "ARC/CRD DATA", ""},
        // An unknown type word is edited as END and kept: the engine reads the card as before.
        {"7 4arc    -125000", "END DATA", ""},
        {"7 5XYZ", "END DATA", ""},
        {"7 2PIA 1", "RLG/PIA/PIB DATA", ""},
        {"7 2CTP", "STP/CTP DATA", ""},
        {"BX 1PARL", "Bent Data- Parallel to R.L. @ Normal Distance", ""},  // X kept, as the engine reads it
        {"B   SAME", "SAME BENT", ""},
        {"A  1SAME     10000", nullptr, ""},  // no ahead bent dialog offers SAME
        {"A  1PSTA", "Bent Data- Parallel to R.L. @ a Station", ""},
        {"T 1SKEWXXXX", "SKEW/STAT DATA", ""},  // SKEW takes any CODE word
        {"T 1PARLXXXXA", nullptr, ""},          // a pair the engine refuses
        {"T 1PTPT    A", nullptr, ""},
        {"T 1CONSNORMA", nullptr, ""},
        {"T 1PTPTPROPA" + std::string(20, ' ') + "B", "PTPT/PROP DATA", ""},  // blank fields stay blank
        {"T 1PARANORMA", nullptr, ""},
        {"5PAR", "PARABOLIC CROWN DATA -CARD5", ""},
        {"5", "S.E. LANE DEFINITIONS -CARD5", ""},
        {"6START", "S.E. DATA -CARD6", ""},
        {"8COOR 1", "TRANSVERSE LINE DATA -CARD8", ""},  // a coordinate span stays one
    };
    for (const Case& c : cases) {
      Builder b;
      b.load({kEnglish, c.card}, 1);
      b.dialogs.scripts.push_back(PressOk());
      b.view().OnDblclkCardList();
      if (!c.caption) {
        QVERIFY(b.dialogs.captions.empty());
        QCOMPARE(b.lines()[1], c.card);
        continue;
      }
      QCOMPARE(b.dialogs.captions, std::vector<std::string>{c.caption});
      std::string want = c.after.empty() ? c.card : c.after;
      std::string got = b.lines()[1];
      QVERIFY2(Cols(got, 1, static_cast<int>(want.size())) == want, (got + " / " + want).c_str());
    }
  }

  // Changing one field of a hand-typed card writes that field whole in the
  // builder's form; every other column keeps its own text.
  void changingOneFieldKeepsTheRest() {
    struct Case {
      std::string first;  // the deck's first card: the units
      std::string card;
      int id;             // the control changed
      const char* typed;
      int col;            // the field written
      std::string field;
    };
    const std::string tail = "  REST 9";
    const Case cases[] = {
        {kEnglish, "2    .5      9800.  3 0 0.0    10400.   0 0    ", 1028, "10500", 28, " 105000000"},
        {kMetric, "2    450.    1200.    450.     1400.   900.    ", 1028, "1450", 28, "  14500000"},
        {kEnglish, "3     9000.     9900.    10500.", 1028, "9950", 12, "  99500000"},
        {kEnglish, "4    500. 2.0000004   300.      -1.   200.       .5", 1032, "350", 19, " 350000"},
        {kEnglish, "5       -26.    -14.      0.     -2.      0.     0.    12.     0.    24.   26.", 1062, "1", 59, "  10000"},
        {kEnglish, "5PAR   99.       7.5      0.    3.75     75.", 1042, "80", 37, "  800000"},
        {kEnglish, "6S         9600. .2455   .24   .24  -.24  -.24  -.24", 1069, "9650", 7, "  96500000"},
        {kEnglish, "7 1CRD 3      -24.   12.5                       2REMARKS", 1154, "-25", 9, "   -250000"},
        {kEnglish, "T 1SKEWDISTA     9830.    -30000    REMARKS", 1189, "9840", 13, "  98400000"},
        {kEnglish, "T 1SKEWDISTA     9830.    -30000    REMARKS", 1192, "15", 25, " -015000"},
    };
    for (const Case& c : cases) {
      Builder b;
      CardLine card = c.card;
      card.resize(72, ' ');
      card += tail;  // columns no dialog shows
      b.load({c.first, card}, 1);
      b.dialogs.scripts.push_back([&c](fw::DataDialog& d) {
        d.setControlText(c.id, c.typed);
        QVERIFY(d.PressOk());
      });
      b.view().OnDblclkCardList();
      QCOMPARE(b.dialogs.captions.size(), size_t(1));
      CardLine want = card;
      want.replace(size_t(c.col - 1), c.field.size(), c.field);
      QCOMPARE(Cols(b.lines()[1], 1, 80), want);
    }
  }

  // A T card whose bent letter the engine refuses (a blank, 'X', 'a', 'b':
  // error 11) shows no bent chosen, as a new card does; OK keeps the
  // letter, and Bent B chosen writes 'B'. Point 2's bent (column 33) the
  // same, each written only when chosen.
  void tCardBentLetterTheEngineRefusesShowsNoBent() {
    struct Form {
      std::string card;  // with '?' where the letters go
      bool point2;
    };
    const Form forms[] = {
        {"T 2PARLNORM?       30.             130 FT AHEAD", false},
        {"T10CONSDIST?       -5.              5 FT FROM A", false},
        {"T 7PTPTDIST?       20. 1     25.?10 JOINT                     1", true},
        {"T 7PTPTPROP?       .25 1      .5?10 JOINT", true},
    };
    for (const Form& form : forms) {
      for (char letter : std::string(" Xab")) {
        std::string card = form.card;
        for (char& c : card)
          if (c == '?') c = letter;
        const std::string what = card.substr(0, 12) + "'" + letter + "'";
        // Each script: the bents chosen (0: none), then OK; the letters of columns 12 and 33 after it.
        struct Choice {
          int bent1, bent2;
          char col12, col33;
        };
        const Choice choices[] = {
            {0, 0, letter, letter}, {1066, 0, 'B', letter}, {0, 1067, letter, 'B'}, {1186, 1067, 'A', 'B'}};
        for (const Choice& ch : choices) {
          if (!form.point2 && ch.bent2) continue;
          Builder b;
          b.load({kEnglish, card}, 1);
          b.dialogs.scripts.push_back([&](fw::DataDialog& d) {
            QVERIFY2(!d.isChecked(1186) && !d.isChecked(1066), what.c_str());
            if (form.point2) QVERIFY2(!d.isChecked(1187) && !d.isChecked(1067), what.c_str());
            if (ch.bent1) d.setChecked(ch.bent1, true);
            if (ch.bent2) d.setChecked(ch.bent2, true);
            QVERIFY(d.PressOk());
          });
          b.view().OnDblclkCardList();
          QCOMPARE(b.dialogs.captions.size(), size_t(1));
          std::string want = card;
          want.resize(80, ' ');
          want[11] = ch.col12;
          if (form.point2) want[32] = ch.col33;
          QVERIFY2(Cols(b.lines()[1], 1, 80) == want, (what + " -> " + b.lines()[1]).c_str());
        }
      }
    }
  }

  // A T card of a LINE/CODE pair the engine refuses opens no form (any
  // form would rewrite its words), and the user is told why.
  void tCardOfAnUnknownPairIsLeftWithAMessage() {
    for (std::string card : {"T 1CONSNORMA       -5.              5 FT", "T 1PARA    A"}) {
      Builder b;
      b.load({kEnglish, card}, 1);
      b.view().OnDblclkCardList();
      QVERIFY(b.dialogs.captions.empty());
      QCOMPARE(b.lines()[1], card);
      QVERIFY(!b.doc().IsModified());
      QCOMPARE(b.messages.shown.size(), size_t(1));
      QCOMPARE(b.messages.shown[0].buttons, fw::Buttons::Ok);
    }
    Builder b;
    b.load({kEnglish, "T 1CONSNORMA"}, 1);
    b.view().OnDblclkCardList();
    QCOMPARE(b.messages.last(), std::string("The CODE word \"NORM\" does not go with the LINE word \"CONS\" "
                                            "(the engine refuses the T card, error 11), so no dialog can "
                                            "show it; the card is left as it is."));
    // Its words are Latin-1 bytes, and markup in them stays text.
    b.load({kEnglish, "T 1<b>\xB5\xE9STAT"}, 1);
    b.view().OnDblclkCardList();
    QCOMPARE(b.messages.last(), std::string("The CODE word \"\xC3\xA9STA\" does not go with the LINE word "
                                            "\"<b>\xC2\xB5\" (the engine refuses the T card, error 11), so "
                                            "no dialog can show it; the card is left as it is."));
    QCOMPARE(b.messages.shown.back().format, fw::TextFormat::Plain);
  }

  // Negative packed angles on T cards: shown with the sign on the degrees
  // ("-0" under one degree), confirmed unchanged, and edited.
  void negativeTCardAnglesAreConfirmedAndEdited() {
    struct Case {
      std::string card;
      const char* deg;
      const char* min;
      const char* sec;
    };
    const Case cases[] = {
        {"T 1SKEWSTAT      9950.  -2000000    SKEWED -20", "-20", "0", "0"},
        {"T 1SKEWSTAT      1000.    -30000    MINUS HALF DEG", "-0", "30", "0"},
        {"T 5ANGLDISTB       40. 1 -530155    ON 1", "-5", "30", "15.5"},
        // Minus 70 minutes, which the engine takes and the minutes' range refuses.
        {"T 1SKEWSTAT      1000.    -70000", "-0", "70", "0"},
    };
    for (const Case& c : cases) {
      Builder b;
      b.load({kEnglish, c.card}, 1);
      b.dialogs.scripts.push_back([&c](fw::DataDialog& d) {
        QCOMPARE(d.controlText(1191), std::string(c.deg));
        QCOMPARE(d.controlText(1192), std::string(c.min));
        QCOMPARE(d.controlText(1167), std::string(c.sec));
        QVERIFY(d.PressOk());
      });
      b.view().OnDblclkCardList();
      QCOMPARE(b.dialogs.captions.size(), size_t(1));
      QCOMPARE(Cols(b.lines()[1], 1, int(c.card.size())), c.card);
    }
    struct Edit {
      const char* deg;
      const char* min;
      const char* packed;  // columns 25-32 written, or nullptr: refused with the prompt
      const char* prompt = "";
    };
    const Edit edits[] = {
        {"-0", "15", " -015000"}, {"-12", "0", "-1200000"}, {"0", "15", "  015000"},
        {"359", "59", "35959000"}, {"-0.5", "0", nullptr, "Enter an integer."},
        {"-100", "0", nullptr, "Enter an integer between -99 and 359."},
        {"360", "0", nullptr, "Enter an integer between -99 and 359."},
    };
    for (const Edit& e : edits) {
      Builder b;
      b.load({kEnglish, "T 1SKEWSTAT      9950.  -2000000"}, 1);
      b.dialogs.scripts.push_back([&e](fw::DataDialog& d) {
        d.setControlText(1191, e.deg);
        d.setControlText(1192, e.min);
        QCOMPARE(d.PressOk(), e.packed != nullptr);
        if (!e.packed) d.PressCancel();
      });
      b.view().OnDblclkCardList();
      if (e.packed) {
        QCOMPARE(Cols(b.lines()[1], 25, 32), std::string(e.packed));
      } else {
        QCOMPARE(b.messages.last(), std::string(e.prompt));
        QCOMPARE(b.lines()[1].substr(0, 32), std::string("T 1SKEWSTAT      9950.  -2000000"));
      }
    }
  }

  // Editing one part of a packed angle starts from the angle the engine
  // reads, also where the angle is left-aligned in its columns.
  void packedAnglePartsEditFromTheAngleTheEngineReads() {
    struct Case {
      std::string card;
      int ids[3];            // degrees, minutes, seconds
      const char* shown[3];
      int part;              // the part typed
      const char* typed;
      int col;               // first column of the packed angle
      const char* packed;    // its 8 columns written
    };
    const Case cases[] = {
        {"T 1SKEWSTAT      1000.  4530000", {1191, 1192, 1167}, {"45", "30", "0"}, 2, "10", 25, " 4530100"},
        {"T 2ANGLDISTB        5. 14530000    ANGL", {1191, 1192, 1167}, {"45", "30", "0"}, 1, "31", 25, " 4531000"},
        {"B A2SKEW1234      4530000 ", {1084, 1117, 1118}, {"45", "30", "0"}, 2, "12.5", 19, " 4530125"},
        {"A  3SKEW      400.1 500000", {1084, 1117, 1118}, {"15", "0", "0"}, 0, "-15", 19, "-1500000"},
    };
    for (const Case& c : cases) {
      Builder b;
      b.load({kEnglish, c.card}, 1);
      b.dialogs.scripts.push_back([&c](fw::DataDialog& d) {
        for (int i = 0; i < 3; ++i) QCOMPARE(d.controlText(c.ids[i]), std::string(c.shown[i]));
        d.setControlText(c.ids[c.part], c.typed);
        QVERIFY(d.PressOk());
      });
      b.view().OnDblclkCardList();
      const std::string got = b.lines()[1];
      QCOMPARE(Cols(got, c.col, c.col + 7), std::string(c.packed));
      QCOMPARE(Cols(got, 1, c.col - 1), Cols(c.card, 1, c.col - 1));
      QCOMPARE(Cols(got, c.col + 8, 80), Cols(c.card, c.col + 8, 80));
    }
    // What the engine reads from the T card written: 45-30-10.
    Builder b;
    b.load({kEnglish, cases[0].card}, 1);
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      d.setControlText(1167, "10");
      QVERIFY(d.PressOk());
    });
    b.view().OnDblclkCardList();
    QCOMPARE(cards::ReadTAngle(b.lines()[1], 25), (cards::SignedAngle{false, 45, 30, 10}));
  }

  // A T card angle written with a point can hold more than its packed
  // digits have room for. Shown and confirmed unchanged it keeps its text;
  // one part changed, the angle is written whole, so the part that does
  // not fit is checked too and refused, never written as asterisks.
  void anglePartsThatDoNotFitAreCheckedOnceOneIsChanged() {
    struct Case {
      std::string card;
      int wide;             // the part that does not fit
      const char* shown;    // its text
      const char* prompt;   // refusing it
      int part;             // the part typed
      const char* typed;
      const char* packed;   // columns 25-32 once the wide part is 36
    };
    const Case cases[] = {
        {"T 1SKEWSTAT      1000.  36000.", 1191, "3600", "Enter an integer between -99 and 359.", 1167, "10",
         " 3600100"},
        {"T 5ANGLDISTB        5. 1-1.0E+5    ANGL", 1191, "-10000", "Enter an integer between -99 and 359.", 1192,
         "5", " 3605000"},
        // 9.99999 unpacks to 0 degrees 100 minutes.
        {"T 1SKEWSTAT      1000.  9.99999", 1192, "100", "Enter an integer between 0 and 59.", 1191, "1",
         "  136000"},
    };
    for (const Case& c : cases) {
      Builder b;
      b.load({kEnglish, c.card}, 1);
      b.dialogs.scripts.push_back([&b, &c](fw::DataDialog& d) {
        QCOMPARE(d.controlText(c.wide), std::string(c.shown));
        d.setControlText(c.part, c.typed);
        QVERIFY(!d.PressOk());
        QCOMPARE(b.messages.last(), std::string(c.prompt));
        d.setControlText(c.wide, "36");
        QVERIFY(d.PressOk());
      });
      b.view().OnDblclkCardList();
      const std::string got = b.lines()[1];
      QCOMPARE(Cols(got, 25, 32), std::string(c.packed));
      QCOMPARE(Cols(got, 1, 24), Cols(c.card, 1, 24));
    }
  }

  // A field the engine cannot read (a letter in a number: the run stops at
  // the card) shows its text as it stands; confirmed unchanged the card
  // keeps it, and a value typed over it is checked and written. The parts
  // of such a packed angle are checked together.
  void unreadableFieldsShowTheirText() {
    const FieldEdit cases[] = {
        {"3  1X5", 1027, "1X5", "2", 2, 10, "     20000"},
        {"1   1.2.3     1200.      500. 90", 1013, "1.2.3", "0", 2, 10, "         0"},
        {"1        0.     1200.      500.4.5", 1017, "4.5", "4", 32, 3, "  4"},
        {"TX1SKEWSTAT      1000.  4530000", 1188, "X1", "1", 2, 2, " 1"},
        {"A  2PARL      100.       0    1.2.3", 1150, "1.2.3", "1", 27, 10, "     10000"},
    };
    for (const FieldEdit& c : cases)
      for (bool retype : {false, true}) CheckConfirmedField(c, retype);
    // An angle the engine refuses: its text in the degrees, minutes and
    // seconds blank; one part changed, every part is checked.
    Builder b;
    const std::string card = "B  2SKEW      100.45X30125 PIER";
    b.load({kEnglish, card}, 1);
    b.dialogs.scripts.push_back([&b](fw::DataDialog& d) {
      QCOMPARE(d.controlText(1084), std::string("45X30125"));
      QCOMPARE(d.controlText(1117), std::string());
      QCOMPARE(d.controlText(1118), std::string());
      d.setControlText(1117, "5");
      QVERIFY(!d.PressOk());
      QCOMPARE(b.messages.last(), std::string("Enter an integer."));
      d.setControlText(1084, "45");
      d.setControlText(1118, "0");
      QVERIFY(d.PressOk());
    });
    b.view().OnDblclkCardList();
    QCOMPARE(Cols(b.lines()[1], 1, 30), std::string("B  2SKEW      100. 4505000 PIE"));
    b.dialogs.scripts.push_back(PressOk());
    b.load({kEnglish, card}, 1);
    b.view().OnDblclkCardList();
    QCOMPARE(Cols(b.lines()[1], 1, 80), Cols(card, 1, 80));
  }

  // A reference line is kept as the text typed, but the engine reads its
  // columns as a whole number: OK refuses a text it cannot read, blanks
  // pass as the engine ignores them, and a card that already holds such a
  // text keeps it when confirmed unchanged.
  void referenceLinesTakeOnlyTextTheEngineReadsAsANumber() {
    struct Field {
      std::string card;
      int id, col;
    };
    const Field fields[] = {
        {"7 2RLG 1   -125000", 1159, 7},
        {"T 3PARLDISTA     1000. 1", 1190, 23},
        {"T 3PTPTDISTA     1000. 1   5000.B 2", 1159, 34},
    };
    struct Typed {
      const char* text;
      const char* written;  // nullptr: refused
    };
    const Typed typed[] = {{"A", nullptr}, {"X", nullptr}, {"1X", nullptr}, {"-", nullptr},
                           {"1.", nullptr}, {"", "  "},    {" 7", " 7"},    {"1 ", "1 "},
                           {"12", "12"}};
    for (const Field& f : fields) {
      for (const Typed& t : typed) {
        Builder b;
        b.load({kEnglish, f.card}, 1);
        b.dialogs.scripts.push_back([&f, &t, &b](fw::DataDialog& d) {
          d.setControlText(f.id, t.text);
          if (t.written) {
            QVERIFY2(d.PressOk(), t.text);
            return;
          }
          QVERIFY2(!d.PressOk(), t.text);  // the dialog stays open
          QCOMPARE(b.messages.last(), std::string("Enter a line number as an integer, or leave it blank."));
          d.PressCancel();
        });
        b.view().OnDblclkCardList();
        std::string want = Cols(f.card, 1, 80);
        if (t.written) want.replace(size_t(f.col - 1), 2, t.written);
        QVERIFY2(Cols(b.lines()[1], 1, 80) == want, (f.card + " / " + t.text + " -> " + b.lines()[1]).c_str());
      }
      std::string held = f.card;
      held[size_t(f.col - 1)] = 'A';
      Builder b;
      b.load({kEnglish, held}, 1);
      b.dialogs.scripts.push_back(PressOk());
      b.view().OnDblclkCardList();
      QCOMPARE(Cols(b.lines()[1], 1, 80), Cols(held, 1, 80));
    }
  }

  // A field whose text the user changed is written, also where the value
  // typed writes the same digits as the card's own; in the editors that
  // keep fields by their formatted text and in those that compare values.
  void retypedFieldsAreWrittenThoughTheyFormatAlike() {
    const FieldEdit cases[] = {
        {"4  1000.01.2345678", 1031, "1.2345678", "1.234568", 10, 9, "  1234568"},
        {"3   1.00004", 1027, "1.00004", "1", 2, 10, "     10000"},
        {"3    1.5D2", 1027, "150", "1.50", 2, 10, "     15000"},
        {"6START     1000.24", 1080, "0.0024", "0.00240", 17, 6, "    24"},
        {"7 1CRD  12", 1154, "0.0012", "0.00120", 9, 10, "        12"},
        {"T 1SKEWSTAT    1.5D3", 1189, "1500", "1500.0", 13, 10, "  15000000"},
        {"1   1.5D2", 1013, "150", "1.50", 2, 10, "     15000"},
        {"1        0.     1200.      500.9 0", 1017, "90", "90", 32, 3, "9 0"},  // left as shown
        {"B A1SKEW1.5D2", 1149, "150", "1.50", 9, 10, "     15000"},
        {"B 7 SKEW1.5D2", 1085, "7", " 7", 3, 2, " 7"},
        {"8SPAN 7   1", 1072, "7", " 7", 7, 2, " 7"},
    };
    for (const FieldEdit& c : cases) CheckConfirmedField(c, true);
  }

  void editingShowsTheCardsFields() {
    Builder b;
    // Laid out by the bent card's columns: 9-18 station, 27-36 distance,
    // 37-49 remarks, 50 symbology, 80 the skip of line 30.
    std::string card = "A1 7PREV" + std::string("    125000") + std::string(8, ' ') + "    -32500" +
                       "ABUT         " + "S" + std::string(29, ' ') + "1";
    b.load({kEnglish, card}, 1);
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      QVERIFY(d.isChecked(1082));
      QCOMPARE(d.controlText(1088), std::string("7"));
      QCOMPARE(d.controlText(1149), std::string("12.5"));
      QCOMPARE(d.controlText(1150), std::string("-3.25"));
      QCOMPARE(d.controlText(1086), std::string("ABUT         "));
      QVERIFY(d.isChecked(1067));
      QVERIFY(d.isChecked(1144));
      QVERIFY(!d.isChecked(1087));
      QVERIFY(d.unitLabelVisible(1150));
      d.PressCancel();
    });
    b.view().OnDblclkCardList();
    QCOMPARE(b.dialogs.captions.size(), size_t(1));
  }

  void horizontalCurveLayoutFollowsTheUnits() {
    const std::string curve = "2 1 0   0    1000002 0   0    200000";
    {
      Builder b;
      b.load({kEnglish, curve}, 1);
      b.dialogs.scripts.push_back([](fw::DataDialog& d) {
        QCOMPARE(d.controlText(1043), std::string("1"));
        QCOMPARE(d.controlText(1046), std::string("10"));
        QVERIFY(d.control(1023) == nullptr);
        d.setControlText(1045, "30.5");
        QVERIFY(d.PressOk());
      });
      b.view().OnDblclkCardList();
      QCOMPARE(b.dialogs.captions, std::vector<std::string>{"HORIZ. CURVE DATA -CARD2"});
      QCOMPARE(Cols(b.lines()[1], 1, 9), std::string("2 1 03050"));
    }
    {
      // The same card in a metric deck is read as radii.
      Builder b;
      b.load({kMetric, curve}, 1);
      QCOMPARE(b.view().m_units, 1);
      b.dialogs.scripts.push_back([](fw::DataDialog& d) {
        QCOMPARE(d.controlText(1023), std::string("0.1"));  // columns 2-9 " 1 0   0": 100, 3 decimals
        QVERIFY(d.control(1043) == nullptr);
        QVERIFY(d.unitLabelVisible(1023));
        d.PressCancel();
      });
      b.view().OnDblclkCardList();
      QCOMPARE(b.dialogs.captions, std::vector<std::string>{"HORIZ. CURVE DATA"});
      // A new curve card in a metric deck is the metric one too.
      b.chooseType(2);
      b.dialogs.scripts.push_back([](fw::DataDialog& d) {
        d.setControlText(1023, "300");
        QVERIFY(d.PressOk());
      });
      b.view().OnAddCard();
      QCOMPARE(b.dialogs.captions.back(), std::string("HORIZ. CURVE DATA"));
      QCOMPARE(Cols(b.lines().back(), 1, 9), std::string("2  300000"));
    }
  }

  void unitLabelsFollowTheUnits() {
    for (int units : {0, 1}) {
      Builder b;
      b.load({units ? kMetric : kEnglish}, 0);
      b.chooseType(6);
      b.dialogs.scripts.push_back([units](fw::DataDialog& d) {
        QCOMPARE(d.unitLabelVisible(1080), units == 0);  // "in/ft" in English units only
        d.PressCancel();
      });
      b.view().OnAddCard();
      b.chooseType(7);
      b.dialogs.scripts.push_back(Choose(1176));
      b.dialogs.scripts.push_back([units](fw::DataDialog& d) {
        QVERIFY(d.unitLabelVisible(1154));                 // ft or m
        QVERIFY(!d.unitLabelVisible(1149));                // the control station has none
        QCOMPARE(d.unitLabelVisible(1163), units == 0);    // ft/100ft in English units only
        d.PressCancel();
      });
      b.view().OnAddCard();
      QCOMPARE(b.dialogs.captions.size(), size_t(3));
      // The parabolic crown's drop is in inches or millimetres, its distances in feet or metres.
      b.chooseType(5);
      b.dialogs.scripts.push_back(Choose(1036));
      b.dialogs.scripts.push_back([units](fw::DataDialog& d) {
        auto unitOf = [&d](int id) { return d.control(id)->parentWidget()->findChild<QLabel*>()->text(); };
        QCOMPARE(unitOf(1042), QString(units ? "mm" : "in"));
        QCOMPARE(unitOf(1041), QString(units ? "m" : "ft"));
        d.PressCancel();
      });
      b.view().OnAddCard();
      QCOMPARE(b.dialogs.captions.size(), size_t(5));
    }
  }

  // Bent cards the engine accepts, confirmed at once, come back as they
  // were; a negative angle shows its sign on the degrees and can be edited.
  void bentCardsConfirmedUnchangedAndNegativeAnglesEdited() {
    const std::string cards[] = {
        "B1 1SKEW     9760. 1500000          ABUTMENT 1   C",
        "A1 2SKEW     9900.-1000000          PIER 2       C",
        "A1 3PSTA     9980.  500000    10000.PIER 3       C",
        "A1 4PREV                        120.ABUTMENT 4   C",
        "B1  SAME                                          0000000000001",
        "A  2SKEW    1200.0  -30000",
        "A  2PARL    1200.0-1000000",
        "A  2PSTA    1200.0 -530000    1300.",
        Laid().at(1, "A  2SKEW    1200.0").at(19, "       0").at(37, "SKEW +15 FLAG0"),
        // Values outside the dialog's ranges that the engine takes as they stand.
        "A  2SKEW    1200.0 4575999",
        "A  2PARL    1200.012000000",
        "1     9000.    11000.    10000. 9075",
    };
    for (const std::string& card : cards) {
      Builder b;
      b.load({kEnglish, card}, 1);
      b.dialogs.scripts.push_back([&card](fw::DataDialog& d) { QVERIFY2(d.PressOk(), card.c_str()); });
      b.view().OnDblclkCardList();
      QCOMPARE(Cols(b.lines()[1], 1, 80), Cols(card, 1, 80));
    }
    struct Edit {
      std::string card;
      const char* shown[3];  // degrees, minutes, seconds
      const char* typed[3];
      const char* packed;    // columns 19-26 after OK
    };
    const Edit edits[] = {
        {"A  2SKEW    1200.0  -30000", {"-0", "30", "0"}, {"-0", "45", "30"}, " -045300"},
        {"A  2PARL    1200.0-1000000", {"-10", "0", "0"}, {"-0", "5", "0"}, " -005000"},
        {"A  2PARL    1200.0 1000000", {"10", "0", "0"}, {"-12", "0", "1.5"}, "-1200015"},
        {"B  2PSTA    1200.0   -1255", {"-0", "1", "25.5"}, {"0", "1", "25.5"}, "  001255"},
        {"A  2SKEW    1200.0 4575999", {"45", "75", "99.9"}, {"45", "75", "10"}, " 4575100"},
    };
    for (const Edit& e : edits) {
      Builder b;
      b.load({kEnglish, e.card}, 1);
      b.dialogs.scripts.push_back([&e](fw::DataDialog& d) {
        const int ids[3] = {1084, 1117, 1118};
        for (int i = 0; i < 3; ++i) {
          QCOMPARE(d.controlText(ids[i]), std::string(e.shown[i]));
          d.setControlText(ids[i], e.typed[i]);
        }
        QVERIFY(d.PressOk());
      });
      b.view().OnDblclkCardList();
      QCOMPARE(Cols(b.lines()[1], 19, 26), std::string(e.packed));
      QCOMPARE(Cols(b.lines()[1], 1, 18), Cols(e.card, 1, 18));
    }
    // A value out of range that the user types is refused as ever.
    Builder b;
    b.load({kEnglish, "A  2PARL    1200.012000000"}, 1);
    b.dialogs.scripts.push_back([&b](fw::DataDialog& d) {
      d.setControlText(1117, "75");
      QVERIFY(!d.PressOk());
      QCOMPARE(b.messages.last(), std::string("Enter an integer between 0 and 59."));
      d.setControlText(1117, "0");
      d.setControlText(1084, "-120");
      QVERIFY(!d.PressOk());
      QCOMPARE(b.messages.last(), std::string("Enter an integer between -99 and 99."));
      d.PressCancel();
    });
    b.view().OnDblclkCardList();
    QCOMPARE(b.lines()[1], std::string("A  2PARL    1200.012000000"));
  }

  // A span card shows its id as written and keeps its keyword; a new id
  // can be typed, and a new card's id is typed into an empty field.
  void spanCardKeepsItsKeywordAndId() {
    const std::string coor = "8COOR  3  3 LAST SURVEY POINTS, PLAN FEET";
    Builder b;
    b.load({kMetric, coor, "8SPAN A1  0      NO T-LINES, NEW LINES FOLLOW                            YES"}, 1);
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      QCOMPARE(d.controlText(1072), std::string("3"));
      QVERIFY(d.PressOk());
    });
    b.view().OnDblclkCardList();
    QCOMPARE(Cols(b.lines()[1], 1, 80), Cols(coor, 1, 80));
    b.view().m_cardList->SetCurSel(2);
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      QCOMPARE(d.controlText(1072), std::string("A1"));
      d.setControlText(1072, "A2");
      QVERIFY(d.PressOk());
    });
    b.view().OnDblclkCardList();
    QCOMPARE(Cols(b.lines()[2], 1, 17), std::string("8SPAN A2  0      "));
    QCOMPARE(Cols(b.lines()[2], 74, 76), std::string("YES"));
    b.chooseType(8);
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      QCOMPARE(d.controlText(1072), std::string());
      d.setControlText(1072, "4");
      QVERIFY(d.PressOk());
    });
    b.view().OnAddCard();
    QCOMPARE(Cols(b.lines()[3], 1, 11), std::string("8SPAN  4  0"));
  }

  // A bent card of a type its editor does not offer opens nothing, is left
  // as it is, and the user is told why.
  void bentTypeWithoutADialogIsLeftAlone() {
    struct Case {
      std::string card;
      const char* message;
    };
    const Case cases[] = {
        {"B  1PREV     1000.", "Back bent type \"PREV\" can not be edited (the types are SKEW, PARL, PSTA and "
                               "SAME); the card is left as it is."},
        {"A  2SAME", "Ahead bent type \"SAME\" can not be edited (the types are SKEW, PARL, PSTA and "
                     "PREV); the card is left as it is."},
        // Card bytes are Latin-1, shown as the list draws them (a TAB as
        // its sign), and markup in them stays text.
        {"B  1SK\xC9\t", "Back bent type \"SK\xC3\x89\xE2\x87\xA5\" can not be edited (the types are SKEW, "
                        "PARL, PSTA and SAME); the card is left as it is."},
        {"A  1<hr>", "Ahead bent type \"<hr>\" can not be edited (the types are SKEW, PARL, PSTA and "
                     "PREV); the card is left as it is."},
    };
    for (const Case& c : cases) {
      Builder b;
      b.load({kEnglish, c.card}, 1);
      b.view().OnDblclkCardList();
      QVERIFY(b.dialogs.captions.empty());
      QCOMPARE(b.messages.last(), std::string(c.message));
      QCOMPARE(b.messages.shown.back().format, fw::TextFormat::Plain);
      QCOMPARE(b.lines()[1], c.card);
      QVERIFY(!b.doc().IsModified());
    }
  }

 private:
  GermanLocale locale;
};

static RegisterTest reg("EditorsTest", [] { return new EditorsTest; });
#include "editors_test.moc"
