/*
 * Builds Qt form dialogs in which each control is bound to a member by a Binding. A Binding holds
 * two closures: one copies the member into the control, and the other checks the control and
 * either writes the member or returns a prompt. The add functions create a control and place it in
 * the current form, or in a group box between beginGroup and endGroup. They also record it by id
 * for lookup, tab order and first focus. DoModal copies the members out, sets the unit labels and
 * runs the platform's dialog runner. OK runs UpdateData(true) and closes the dialog only when
 * every binding passes, recording the outcome in m_ok.
 */
#include "framework/datadialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/latin1.h"
#include "framework/numtext.h"
#include "framework/platform.h"

namespace fw {

// content_ is added to the body before the button box, so every row added later lands above OK and
// Cancel. The buttons route to OnOK and OnCancel, which are virtual.
DataDialog::DataDialog(int resourceId, QWidget* parent, const char* caption, int units)
    : QDialog(parent), resourceId_(resourceId), units_(units) {
  setWindowTitle(QString::fromUtf8(caption));
  auto* body = new QVBoxLayout(this);
  content_ = new QVBoxLayout;
  body->addLayout(content_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  body->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
  connect(buttons_, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
}

int DataDialog::DoModal() {
  // Members go into the controls before the dialog is shown, which also records each edit's shown
  // text for AcceptShownValues. A unit label whose text for the current units is empty is hidden.
  UpdateData(false);
  for (auto& [id, label] : unitLabels_) {
    (void)id;
    QString english = label->property("english").toString();
    QString metric = label->property("metric").toString();
    label->setText(units_ == 0 ? english : metric);
    label->setVisible(!(units_ == 0 ? english : metric).isEmpty());
  }
  bool ok = CurrentPlatform().dialogs->Run(*this);
  return ok ? IDOK : IDCANCEL;
}

bool DataDialog::UpdateData(bool saveAndValidate) {
  // A group counts as changed when any edit in it differs from its shown text. Group 0 means no
  // group, so an ungrouped field is judged by its own text alone.
  auto groupChanged = [this](int group) {
    return group != 0 && std::any_of(bindings_.begin(), bindings_.end(), [this, group](const Binding& b) {
             return b.together == group && changedText(b);
           });
  };
  // Bindings run in the order they were added. Saving stops at the first failure, so bindings
  // before it have already written their members and later ones keep their old values.
  for (Binding& b : bindings_) {
    auto* edit = qobject_cast<QLineEdit*>(b.focus);
    if (!saveAndValidate) {
      b.toControl();
      // The ShowInstead text replaces the member's text, and shown records what is finally
      // displayed, so leaving that text alone counts as unchanged.
      if (edit && b.instead) edit->setText(*b.instead);
      if (edit) b.shown = edit->text();
      continue;
    }
    // Under AcceptShownValues, an unchanged edit outside any changed group is skipped and its
    // member keeps its value. Check boxes and radio groups have no edit as focus, so they are
    // always read back.
    if (acceptShown_ && edit && !changedText(b) && !groupChanged(b.together)) continue;
    if (std::optional<std::string> prompt = b.fromControl()) {
      // The failing control takes the focus and, for an edit, its whole text is selected so that
      // typing replaces it.
      MessageBox(*prompt, Buttons::Ok, Icon::Exclamation, this);
      b.focus->setFocus();
      if (edit) edit->selectAll();
      return false;
    }
  }
  return true;
}

// Only edit controls match, so ShowInstead and CheckTogether ignore the ids of check boxes and
// radio buttons.
DataDialog::Binding* DataDialog::editBinding(int id) {
  for (Binding& b : bindings_)
    if (b.id == id && qobject_cast<QLineEdit*>(b.focus)) return &b;
  return nullptr;
}

bool DataDialog::changedText(const Binding& b) const {
  auto* edit = qobject_cast<QLineEdit*>(b.focus);
  return edit && edit->text() != b.shown;
}

void DataDialog::ShowInstead(int id, const std::string& latin1) {
  if (auto* b = editBinding(id)) b->instead = FromLatin1(latin1);
}

void DataDialog::CheckTogether(std::initializer_list<int> ids) {
  // Groups are numbered from 1 in call order, leaving 0 for no group. An id named in two calls
  // ends up in the later group.
  ++groups_;
  for (int id : ids)
    if (auto* b = editBinding(id)) b->together = groups_;
}

// Compares with the text recorded when the members were copied in, so retyping the same value
// still counts as changed.
bool DataDialog::TextChanged(int id) const {
  return std::any_of(bindings_.begin(), bindings_.end(),
                     [this, id](const Binding& b) { return b.id == id && changedText(b); });
}

void DataDialog::OnOK() {
  // A failed check leaves the dialog open and m_ok as it was.
  if (!UpdateData(true)) return;
  m_ok = 1;
  QDialog::accept();
}

void DataDialog::OnCancel() {
  m_ok = 0;
  QDialog::reject();
}

void DataDialog::reject() { OnCancel(); }

void DataDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The buttons were made before the fields, which would put them first.
  std::vector<QWidget*> order = fields_;
  // Tab order runs through the fields in the order added, then OK and Cancel. A button removed by
  // setOkOnly is skipped.
  for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
    if (QWidget* b = buttons_->button(which)) order.push_back(b);
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  // The first field that is enabled, visible and takes Tab focus gets the focus. When no field
  // qualifies, the focus stays where Qt put it.
  auto first = std::find_if(fields_.begin(), fields_.end(), [this](QWidget* w) {
    return w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus);
  });
  if (first == fields_.end()) return;
  (*first)->setFocus(Qt::TabFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(*first)) edit->selectAll();
}

QWidget* DataDialog::control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void DataDialog::setControlText(int id, const std::string& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(control(id))) edit->setText(FromLatin1(text));
}

std::string DataDialog::controlText(int id) const {
  auto* edit = qobject_cast<QLineEdit*>(control(id));
  return edit ? ToLatin1(edit->text()) : std::string();
}

QAbstractButton* DataDialog::button(int id) const {
  return qobject_cast<QAbstractButton*>(control(id));
}

void DataDialog::setChecked(int id, bool on) {
  if (QAbstractButton* b = button(id)) b->setChecked(on);
}

bool DataDialog::isChecked(int id) const {
  QAbstractButton* b = button(id);
  return b && b->isChecked();
}

bool DataDialog::unitLabelVisible(int id) const {
  auto it = unitLabels_.find(id);
  return it != unitLabels_.end() && !it->second->isHidden();
}

bool DataDialog::PressOk() {
  OnOK();
  return result() == QDialog::Accepted && m_ok == 1;
}

void DataDialog::PressCancel() { OnCancel(); }

QFormLayout* DataDialog::currentForm() {
  if (groupForm_) return groupForm_;
  if (!form_) {
    form_ = new QFormLayout;
    form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    content_->addLayout(form_);
  }
  return form_;
}

void DataDialog::addRow(const char* label, QWidget* field, int id, UnitLabel unit) {
  // A second control with the same id replaces the first in controls_, but both stay in fields_
  // and in the tab order.
  controls_[id] = field;
  fields_.push_back(field);
  QWidget* shown = field;
  // With a unit label, the field and label share one row widget. Both unit texts are stored as
  // properties so that DoModal can pick one by units_.
  if (*unit.english || *unit.metric) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    auto* unitLabel = new QLabel;
    unitLabel->setProperty("english", QString::fromUtf8(unit.english));
    unitLabel->setProperty("metric", QString::fromUtf8(unit.metric));
    unitLabel->setMinimumWidth(40);
    row->addWidget(unitLabel);
    unitLabels_[id] = unitLabel;
    shown = box;
  }
  currentForm()->addRow(QString::fromUtf8(label), shown);
}

QLineEdit* DataDialog::addDouble(int id, const char* label, double& member, DoubleRule rule,
                                 UnitLabel unit) {
  auto* edit = new QLineEdit;
  addRow(label, edit, id, unit);
  bindings_.push_back(Binding{
      id, edit, [edit, &member] { edit->setText(QString::fromLatin1(FormatDouble(member))); },
      [edit, &member, rule]() { return CheckDouble(ToLatin1(edit->text()), rule, member); }});
  return edit;
}

QLineEdit* DataDialog::addInt(int id, const char* label, int& member, IntRule rule, UnitLabel unit) {
  auto* edit = new QLineEdit;
  addRow(label, edit, id, unit);
  bindings_.push_back(Binding{
      id, edit, [edit, &member] { edit->setText(QString::fromLatin1(FormatInteger(member))); },
      [edit, &member, rule]() { return CheckInt(ToLatin1(edit->text()), rule, member); }});
  return edit;
}

QLineEdit* DataDialog::addSignedInt(int id, const char* label, int& magnitude, bool& negative,
                                     IntRule rule) {
  auto* edit = new QLineEdit;
  addRow(label, edit, id, kNoUnit);
  bindings_.push_back(Binding{
      id, edit,
      [edit, &magnitude, &negative] {
        edit->setText(QString::fromLatin1((negative ? "-" : "") + FormatInteger(magnitude)));
      },
      [edit, &magnitude, &negative, rule]() {
        return CheckSignedInt(ToLatin1(edit->text()), rule, magnitude, negative);
      }});
  return edit;
}

QLineEdit* DataDialog::addText(int id, const char* label, std::string& member, int maxChars, TextRule rule) {
  auto* edit = new QLineEdit;
  // Wide enough for the whole text the field admits.
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(std::min(maxChars, 70), '0')) + 12);
  addRow(label, edit, id, kNoUnit);
  bindings_.push_back(Binding{id, edit,
                              [edit, &member] {
                                edit->setText(FromLatin1(member));
                                edit->setCursorPosition(0);
                              },
                              [edit, &member, maxChars, rule]() -> std::optional<std::string> {
                                QString text = edit->text();
                                // Checks run in this order: the text must be Latin-1, then it must
                                // pass the length and one-column test, then the field's own rule.
                                // The member is written only when all of them pass.
                                if (!IsLatin1(text)) return std::string(kPromptOneColumn);
                                std::string bytes = ToLatin1(text);
                                if (auto prompt = CheckText(bytes, maxChars)) return prompt;
                                if (auto prompt = rule ? rule(bytes) : std::nullopt) return prompt;
                                member = bytes;
                                return std::nullopt;
                              }});
  return edit;
}

QCheckBox* DataDialog::addCheck(int id, const char* label, int& member) {
  auto* box = new QCheckBox(QString::fromUtf8(label));
  controls_[id] = box;
  fields_.push_back(box);
  currentForm()->addRow(box);
  bindCheck(id, box, member);
  return box;
}

void DataDialog::bindCheck(int id, QCheckBox* box, int& member) {
  // Only a member value of 1 shows as checked; any other value shows unchecked. Reading back
  // always writes exactly 0 or 1.
  bindings_.push_back(Binding{id, box, [box, &member] { box->setChecked(member == 1); },
                              [box, &member]() -> std::optional<std::string> {
                                member = box->isChecked() ? 1 : 0;
                                return std::nullopt;
                              }});
}

void DataDialog::addCheckGrid(const char* title, int columns, const std::vector<GridCheck>& boxes) {
  auto* group = new QGroupBox(QString::fromUtf8(title));
  auto* grid = new QGridLayout(group);
  for (size_t i = 0; i < boxes.size(); ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(boxes[i].label.c_str()));
    controls_[boxes[i].id] = box;
    fields_.push_back(box);
    // Boxes are placed row by row: with 3 columns, box 5 goes to row 1, column 2.
    grid->addWidget(box, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    bindCheck(boxes[i].id, box, *boxes[i].member);
  }
  currentForm()->addRow(group);
}

void DataDialog::addRadioGroup(const char* title, int& member,
                               std::initializer_list<RadioButton> buttons) {
  auto* box = new QGroupBox(QString::fromUtf8(title));
  auto* column = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  int value = 0;
  for (const RadioButton& b : buttons) {
    auto* radio = new QRadioButton(QString::fromUtf8(b.label));
    column->addWidget(radio);
    // Button ids are positions counted from 0, and these ids are the member's values.
    group->addButton(radio, value++);
    controls_[b.id] = radio;
    fields_.push_back(radio);
  }
  currentForm()->addRow(box);
  QWidget* first = group->buttons().isEmpty() ? static_cast<QWidget*>(box) : group->buttons().first();
  // The binding takes the first button's id and uses it as focus. A group with no buttons binds id
  // 0 and the group box.
  bindings_.push_back(Binding{buttons.size() ? buttons.begin()->id : 0, first,
                              [group, &member] {
                                // Exclusivity is lifted so that every button can be unchecked. A
                                // member with no matching button, such as -1, then leaves none
                                // checked.
                                group->setExclusive(false);
                                for (QAbstractButton* b : group->buttons()) b->setChecked(false);
                                group->setExclusive(true);
                                if (QAbstractButton* b = group->button(member)) b->setChecked(true);
                              },
                              [group, &member]() -> std::optional<std::string> {
                                // checkedId gives -1 when no button is checked.
                                member = group->checkedId();
                                return std::nullopt;
                              }});
}

void DataDialog::addStatic(const char* text) {
  currentForm()->addRow(new QLabel(QString::fromUtf8(text)));
}

void DataDialog::addWidgetRow(QWidget* left, const char* text) {
  currentForm()->addRow(left, new QLabel(QString::fromUtf8(text)));
}

void DataDialog::setOkOnly() { buttons_->setStandardButtons(QDialogButtonBox::Ok); }

void DataDialog::beginGroup(const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title));
  // groupForm_ is cleared first so that the box goes into the main form rather than inside a
  // previous group; groups therefore do not nest.
  groupForm_ = nullptr;
  currentForm()->addRow(box);
  groupForm_ = new QFormLayout(box);
  groupForm_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
}

void DataDialog::endGroup() { groupForm_ = nullptr; }

ChooserDialog::ChooserDialog(int resourceId, QWidget* parent, const char* caption,
                             const char* groupTitle, std::initializer_list<RadioButton> buttons)
    : DataDialog(resourceId, parent, caption) {
  addRadioGroup(groupTitle, m_choice, buttons);
}

int ChooserDialog::Choose() {
  // A cancelled chooser gives -1. After OK, m_choice may still be -1 when no button was chosen.
  if (DoModal() != IDOK) return -1;
  return m_choice;
}

}  // namespace fw
