/*
 * Builds the About sheet's three pages from their designer forms and puts the program's icon at
 * the top left of each; every page owns its generated form object and nothing else.
 */
#include "PageAbout.h"

#include <QIcon>
#include <QLabel>

#include "Pictures.h"
#include "ui_PageAboutGeneral.h"
#include "ui_PageAboutGraphics.h"
#include "ui_PageAboutSource.h"

namespace {

// Every page shows the program's icon at its top left; without the picture the place stays empty.
void ShowProgramIcon(QLabel* label) {
  label->setPixmap(vtrix::ui::ProgramIcon().pixmap(32, 32));
}

}  // namespace

CPageAboutGeneral::CPageAboutGeneral(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CPageAboutGeneral>()) {
  // setupUi must run first, since it creates labelIcon, which ShowProgramIcon uses at once.
  m_ui->setupUi(this);
  ShowProgramIcon(m_ui->labelIcon);
}
CPageAboutGeneral::~CPageAboutGeneral() = default;

CPageAboutSource::CPageAboutSource(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CPageAboutSource>()) {
  m_ui->setupUi(this);
  ShowProgramIcon(m_ui->labelIcon);
}
CPageAboutSource::~CPageAboutSource() = default;

CPageAboutGraphics::CPageAboutGraphics(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CPageAboutGraphics>()) {
  m_ui->setupUi(this);
  ShowProgramIcon(m_ui->labelIcon);
}
CPageAboutGraphics::~CPageAboutGraphics() = default;
