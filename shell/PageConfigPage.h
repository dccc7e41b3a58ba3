#pragma once
// What the Options sheet asks of each of its pages. A page edits the sheet's working copy of
// the preferences (vtrix::PreferencesEdit); it reads its controls into that copy when it is left.
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QWidget>

#include <array>
#include <cstddef>
#include <string>

#include "Modal.h"
#include "Preferences.h"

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

// A page's controls, indexed by the page's field (CopField, GameField or DrugField): check
// boxes and edit boxes, found by the object names the preference table gives them.
template <std::size_t N>
using PageControls = std::array<QWidget*, N>;

// Finds the controls of the table's rows (pointers to them) on page; an edit that takes digits
// only is given a validator that lets nothing else in.
template <std::size_t N, class Rows, class DigitsOnly>
PageControls<N> FindPageControls(QWidget& page, const Rows& rows, DigitsOnly digitsOnly) {
  PageControls<N> controls{};
  for (const auto* row : rows) {
    QWidget* control = page.findChild<QWidget*>(QString::fromLatin1(row->control));
    Q_ASSERT(control);
    controls[static_cast<std::size_t>(row->field)] = control;
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit && digitsOnly(row))
      edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  }
  return controls;
}

// Shows texts in the controls: an edit box takes its text, a check box is checked by "1".
template <std::size_t N>
void ShowTexts(const PageControls<N>& controls, const std::array<std::string, N>& texts) {
  for (std::size_t i = 0; i < N; ++i) {
    if (auto* check = qobject_cast<QCheckBox*>(controls[i])) check->setChecked(texts[i] == "1");
    else if (auto* edit = qobject_cast<QLineEdit*>(controls[i])) edit->setText(QString::fromStdString(texts[i]));
  }
}

// What the controls hold, in the same form.
template <std::size_t N>
std::array<std::string, N> TextsOf(const PageControls<N>& controls) {
  std::array<std::string, N> texts;
  for (std::size_t i = 0; i < N; ++i) {
    // One character assigned, not a literal: GCC 12 warns falsely (-Wrestrict) on the literal.
    if (auto* check = qobject_cast<QCheckBox*>(controls[i])) texts[i].assign(1, check->isChecked() ? '1' : '0');
    else if (auto* edit = qobject_cast<QLineEdit*>(controls[i])) texts[i] = edit->text().toStdString();
  }
  return texts;
}

// Tells the player why an entry was refused and puts the focus back on it.
inline void ReportRefusal(QWidget* page, QWidget* control, const std::string& message) {
  ShowMessage(page, QString::fromStdString(message));
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setFocus();
    edit->selectAll();
  }
}

}  // namespace vtrix::ui
