#include "preferences/frmPreferences.h"

#include "state/Globals.h"
#include "i18n/Loc.h"
#include "preferences/PrefsToolBar.h"

#include <QAction>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QPointer<frmPreferences> g_instance;

// The window's own flags: a dialog with a title and a close button only.
constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint;
} // namespace

frmPreferences *frmPreferences::instance()
{
  if (!g_instance) {
    g_instance = new frmPreferences();
    g_instance->frmPreferencesToolBar_Open();
  }
  return g_instance;
}

bool frmPreferences::hasInstance()
{
  return !g_instance.isNull();
}

frmPreferences::frmPreferences() : QDialog(nullptr, kFlags)
{
  setObjectName(QStringLiteral("frmPreferences"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Loc::kMenuPreferences());
  setFixedSize(kWindowSize);

  oToolBar = new PrefsToolBar(this);
  oPanel = new QStackedWidget(this);
  oPanel->setObjectName(QStringLiteral("Panel"));
  for (int page = 0; page < kPageCount; ++page) {
    auto *pane = new QWidget(oPanel);
    pane->setObjectName(QStringLiteral("Page%1").arg(page));
    oPanel->addWidget(pane);
  }
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(oToolBar);
  column->addWidget(oPanel, 1);

  connect(oToolBar, &QToolBar::actionTriggered, this, &frmPreferences::frmPreferencesToolBar_Action);
  connect(oPanel, &QStackedWidget::currentChanged, this, &frmPreferences::Panel_Change);
}

void frmPreferences::frmPreferencesToolBar_Open()
{
  // Passing through page 1 makes the page change run also when the
  // remembered page is the first one, which the panel already shows.
  oPanel->setCurrentIndex(1);
  oPanel->setCurrentIndex(int(Globals::iGlbPreferencePanel));
  if (QAction *item = oToolBar->PageItem(int(Globals::iGlbPreferencePanel)))
    item->setChecked(true);
}

void frmPreferences::frmPreferencesToolBar_Action(QAction *item)
{
  for (int page = 0; page < kPageCount; ++page) {
    if (item == oToolBar->PageItem(page)) {
      oPanel->setCurrentIndex(page);
      item->setChecked(true);
      Globals::iGlbPreferencePanel = page;
      return;
    }
  }
  if (item == oToolBar->TBInfo) {
    close();
    if (fnShowAboutWithin)
      fnShowAboutWithin();
  }
}

void frmPreferences::Panel_Change(int page)
{
  emit pageChanged(page);
}

void frmPreferences::Show()
{
  ShowAttached(nullptr, Qt::NonModal);
}

void frmPreferences::ShowModalWithin(QWidget *parent)
{
  ShowAttached(parent, Qt::WindowModal);
}

void frmPreferences::ShowWithin(QWidget *parent)
{
  ShowAttached(parent, Qt::NonModal);
}

void frmPreferences::ShowAttached(QWidget *parent, Qt::WindowModality modality)
{
  QWidget *top = parent ? parent->window() : nullptr;
  if (parentWidget() != top) {
    const bool wasVisible = isVisible();
    setParent(top, kFlags);
    if (wasVisible)
      hide();
  }
  if (!isVisible())
    setWindowModality(modality);
  show();
  raise();
  activateWindow();
}
