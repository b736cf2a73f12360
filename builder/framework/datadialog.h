// Modal dialogs with data exchange: each control is bound to a member of
// the dialog (or of a record the dialog holds). Showing the dialog copies
// the members into the controls; OK checks every control in the order it
// was added and copies it back, and the first failing check keeps the
// dialog open with its prompt (see ddx.h).
//
// How a card dialog is written:
//   class CCardX : public fw::DataDialog {
//    public:
//     CCardX(int units, int resource, QWidget* parent)
//         : DataDialog(resource, parent, "CAPTION", units) {
//       beginGroup("Group title");
//       addDouble(1013, "Back", f.back, fw::Range(-99999.9999, 999999.9999, fw::CardFit{10, 4}),
//                 fw::kFeetOrMetres);
//       addInt(1017, "Deg.", f.deg, fw::IntRange(-360, 360, 3));
//       addText(1012, "Remarks", f.remarks, 13);
//       endGroup();
//       addRadioGroup("Curve Direction", f.direction, {{1048, "Left Curve"}, {1049, "Right Curve"}});
//       addCheck(1082, "Railing", f.railing);
//     }
//     CardXFields f;  // what the card's parse fills and its format writes
//   };
// An editor then runs `dlg.DoModal()` and builds the card when dlg.m_ok == 1.
// Choosers derive from ChooserDialog and read m_choice.
#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ddx.h"

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QShowEvent;

namespace fw {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// A unit label shown after a field: english for units flag 0, metric for
// any other (an empty text shows nothing).
struct UnitLabel {
  const char* english = "";
  const char* metric = "";
};
inline constexpr UnitLabel kNoUnit{};
inline constexpr UnitLabel kFeetOrMetres{"ft", "m"};

struct RadioButton {
  int id;
  const char* label;
};

// A check box of a grid (DataDialog::addCheckGrid): its member holds 1 when checked.
struct GridCheck {
  int id;
  std::string label;
  int* member;
};

class DataDialog : public QDialog {
  Q_OBJECT
 public:
  // units: the view's units flag, for the dialogs that show unit labels.
  DataDialog(int resourceId, QWidget* parent, const char* caption, int units = 0);

  // Runs the dialog through the platform's dialog runner; IDOK or IDCANCEL.
  int DoModal();

  // Data exchange: false copies members into the controls; true checks the
  // controls and copies them into the members, false when a check failed
  // (its prompt has been shown and its control has the focus).
  bool UpdateData(bool saveAndValidate);

  // The members hold a card being edited: a field whose text is left as
  // shown passes its check, so a value the card holds that the range
  // refuses (75 minutes, say, which the engine takes) can be confirmed
  // unchanged; a field the user changes is checked as ever.
  void AcceptShownValues() { acceptShown_ = true; }

  // The edit control id shows this text instead of its member's value (a
  // card field its member cannot hold: a letter in a number, say). Left
  // as shown it passes under AcceptShownValues and the member keeps its
  // value; changed, it is checked as ever.
  void ShowInstead(int id, const std::string& latin1);
  // Edit controls that show parts of one card field: under
  // AcceptShownValues, once one of them is changed every one is checked,
  // those left as shown included.
  void CheckTogether(std::initializer_list<int> ids);
  // True when the text of edit control id, as OK took it, is not the text
  // the dialog showed: the user changed the field, even to a text of the
  // same value.
  bool TextChanged(int id) const;

  // Handlers of the OK and Cancel buttons; closing the window and Esc
  // count as Cancel.
  virtual void OnOK();
  virtual void OnCancel();

  // The OK flag: 1 after OK passed its checks, 0 after Cancel.
  int m_ok = 0;

  int resourceId() const { return resourceId_; }
  int units() const { return units_; }

  // Controls by id, as a user works them (the test runner uses these).
  QWidget* control(int id) const;
  void setControlText(int id, const std::string& latin1OrAscii);
  std::string controlText(int id) const;
  void setChecked(int id, bool on);  // check box or radio button
  bool isChecked(int id) const;
  bool unitLabelVisible(int id) const;  // the unit label after control id
  // Presses OK; true when the dialog closed.
  bool PressOk();
  void PressCancel();

  void reject() override;  // Esc, the close box

 protected:
  // Shown, the dialog starts on its first field with its text selected,
  // so that what is typed replaces it; Tab goes through the fields in the
  // order they were added, then OK and Cancel.
  void showEvent(QShowEvent* event) override;

  QLineEdit* addDouble(int id, const char* label, double& member, DoubleRule rule,
                       UnitLabel unit = kNoUnit);
  QLineEdit* addInt(int id, const char* label, int& member, IntRule rule, UnitLabel unit = kNoUnit);
  // An integer shown with its own sign (see CheckSignedInt): magnitude
  // holds its digits, negative its minus sign, "-0" included.
  QLineEdit* addSignedInt(int id, const char* label, int& magnitude, bool& negative, IntRule rule);
  // Text members hold Latin-1 bytes, one byte a card column. A text the
  // card's reader takes only in some forms (a number kept as typed) has a
  // rule of its own: its prompt, or nothing when the text is taken.
  using TextRule = std::function<std::optional<std::string>(std::string_view latin1)>;
  QLineEdit* addText(int id, const char* label, std::string& member, int maxChars, TextRule rule = {});
  QCheckBox* addCheck(int id, const char* label, int& member);
  // Check boxes in a titled grid, row by row, each bound like addCheck.
  void addCheckGrid(const char* title, int columns, const std::vector<GridCheck>& boxes);
  // A radio group: member 0 for the first button, -1 when none is chosen.
  void addRadioGroup(const char* title, int& member, std::initializer_list<RadioButton> buttons);
  void addStatic(const char* text);
  // A row of a widget of the derived dialog's own (an icon, say) and a text.
  void addWidgetRow(QWidget* left, const char* text);
  // Only an OK button (a dialog that exchanges no data).
  void setOkOnly();
  // Fields added between these two sit in a titled group box.
  void beginGroup(const char* title);
  void endGroup();

 private:
  struct Binding {
    int id;
    QWidget* focus;
    std::function<void()> toControl;
    std::function<std::optional<std::string>()> fromControl;  // the prompt on failure
    QString shown = {};  // an edit control's text as the members showed it
    std::optional<QString> instead = {};  // shown in place of the member's value
    int together = 0;                     // a CheckTogether group, 0 for none
  };
  Binding* editBinding(int id);  // the binding of edit control id
  bool changedText(const Binding& b) const;
  QFormLayout* currentForm();
  void bindCheck(int id, QCheckBox* box, int& member);
  void addRow(const char* label, QWidget* field, int id, UnitLabel unit);
  QAbstractButton* button(int id) const;

  int resourceId_;
  int units_;
  bool acceptShown_ = false;
  int groups_ = 0;
  QBoxLayout* content_;
  QDialogButtonBox* buttons_;
  QFormLayout* form_ = nullptr;
  QFormLayout* groupForm_ = nullptr;
  std::vector<Binding> bindings_;
  std::vector<QWidget*> fields_;  // every control that takes the focus, in order
  std::map<int, QWidget*> controls_;
  std::map<int, QLabel*> unitLabels_;
};

// A dialog that asks which form of a card to make: one radio group bound
// to m_choice (-1 until a button is chosen). It has no OK flag: the editor
// makes no card when it was cancelled or m_choice is still -1.
class ChooserDialog : public DataDialog {
  Q_OBJECT
 public:
  ChooserDialog(int resourceId, QWidget* parent, const char* caption, const char* groupTitle,
                std::initializer_list<RadioButton> buttons);
  int m_choice = -1;
  // The chosen value, or -1 when the chooser was cancelled or nothing was chosen.
  int Choose();
};

}  // namespace fw
