#pragma once
// The About sheet's pages: the program's icon and a few lines of text each. They have no
// command and no value of their own.
#include <QWidget>
#include <memory>

namespace Ui {
class CPageAboutGeneral;
class CPageAboutSource;
class CPageAboutGraphics;
}  // namespace Ui

class CPageAboutGeneral : public QWidget {
 public:
  explicit CPageAboutGeneral(QWidget* parent = nullptr);
  ~CPageAboutGeneral() override;

 private:
  std::unique_ptr<Ui::CPageAboutGeneral> m_ui;
};

class CPageAboutSource : public QWidget {
 public:
  explicit CPageAboutSource(QWidget* parent = nullptr);
  ~CPageAboutSource() override;

 private:
  std::unique_ptr<Ui::CPageAboutSource> m_ui;
};

class CPageAboutGraphics : public QWidget {
 public:
  explicit CPageAboutGraphics(QWidget* parent = nullptr);
  ~CPageAboutGraphics() override;

 private:
  std::unique_ptr<Ui::CPageAboutGraphics> m_ui;
};
