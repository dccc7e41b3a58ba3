#pragma once
// What the Options sheet asks of each of its pages. A page edits the sheet's working copy of
// the preferences (vtrix::PreferencesEdit); it reads its controls into that copy when it is left,
// each control bound to its preference by the table of PreferenceControls.h.
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Modal.h"
#include "PreferenceControls.h"
#include "PreferencesEdit.h"

class CConfigPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Reads the page's controls into the working copy. False when an entry is refused: the
  // player has been told why, the focus is back on that entry, and the page may be neither
  // left nor confirmed.
  virtual bool OnKillActive() = 0;

  // The page is shown again after another page: its controls show the working copy.
  virtual void OnSetActive() {}
};

namespace vtrix::ui {

// A control of a page and the preference it edits.
template <class Row>
struct BoundControl {
  const Row* row;
  QWidget* widget;
};
// A page's controls, in the order the page reads them.
template <class Row>
using PageBinding = std::vector<BoundControl<Row>>;

// Finds the controls on page and their rows in the preference table (by entry name); an edit
// that takes digits only is given a validator that lets nothing else in.
template <class Row, std::size_t N>
PageBinding<Row> BindControls(QWidget& page, const PreferenceControl (&controls)[N],
                              const Row* (*findRow)(std::string_view)) {
  PageBinding<Row> binding;
  for (const PreferenceControl& c : controls) {
    QWidget* widget = page.findChild<QWidget*>(QString::fromLatin1(c.control));
    const Row* row = findRow(c.entry);
    Q_ASSERT(widget && row);
    binding.push_back({row, widget});
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (edit && c.digitsOnly)
      edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  }
  return binding;
}

// Shows a number: a check box is checked by any value but 0, an edit box shows the number.
inline void ShowNumber(QWidget* control, int value) {
  if (auto* check = qobject_cast<QCheckBox*>(control)) check->setChecked(value != 0);
  else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::number(value));
}

// What a control holds: an edit box its text, a check box "1" when checked and "0" when not.
inline std::string TextOf(const QWidget* control) {
  // One character assigned, not a literal: GCC 12 warns falsely (-Wrestrict) on the literal.
  std::string text;
  if (auto* check = qobject_cast<const QCheckBox*>(control)) text.assign(1, check->isChecked() ? '1' : '0');
  else if (auto* edit = qobject_cast<const QLineEdit*>(control)) text = edit->text().toStdString();
  return text;
}

// The page's entries as its controls hold them, in its reading order.
template <class Row>
std::vector<std::pair<const Row*, std::string>> EntriesOf(const PageBinding<Row>& binding) {
  std::vector<std::pair<const Row*, std::string>> entries;
  for (const BoundControl<Row>& c : binding) entries.emplace_back(c.row, TextOf(c.widget));
  return entries;
}

// The control of an entry on the page; null when the page has none.
template <class Row>
QWidget* ControlOf(const PageBinding<Row>& binding, std::string_view entry) {
  for (const BoundControl<Row>& c : binding)
    if (entry == c.row->entry) return c.widget;
  return nullptr;
}

// Tells the player why an entry was refused and puts the focus back on it; true when nothing
// was refused.
template <class Row>
bool ReportRefusal(QWidget* page, const PageBinding<Row>& binding, const std::optional<Refusal>& refused) {
  if (!refused) return true;
  ShowMessage(page, QString::fromStdString(refused->message));
  if (auto* edit = qobject_cast<QLineEdit*>(ControlOf(binding, refused->entry))) {
    edit->setFocus();
    edit->selectAll();
  }
  return false;
}

}  // namespace vtrix::ui
