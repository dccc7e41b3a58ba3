#pragma once
// The dialogs a screen test expects to open, in order, each with the handler that answers it
// (it clicks what the player would and returns the dialog's result). A dialog that opens out of
// turn, or an expected one that never opens, fails the test.
#include <QDialog>
#include <QString>

#include <deque>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace vtrix_ui_test {

class DialogScript {
 public:
  using Handler = std::function<int(QDialog&)>;

  DialogScript() = default;
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
  ~DialogScript() {
    for (const auto& expected : m_dialogs)
      ADD_FAILURE() << expected.first.toStdString() << " never opened";
  }

  // The next dialog to open must be this one.
  void Expect(const char* objectName, Handler handler) {
    m_dialogs.emplace_back(QString::fromLatin1(objectName), std::move(handler));
  }

  // Answers a dialog that opens (the modal seam's dialog hook).
  int Answer(QDialog& d) {
    if (m_dialogs.empty()) {
      ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
      return QDialog::Rejected;
    }
    auto [name, handler] = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    EXPECT_EQ(d.objectName().toStdString(), name.toStdString());
    return handler(d);
  }

 private:
  std::deque<std::pair<QString, Handler>> m_dialogs;
};

}  // namespace vtrix_ui_test
