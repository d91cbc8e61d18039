/*
 * Holds the middle status text as strings and flags: Show and ShowFunctionName raise flags, the
 * hide ticks lower them, and CentreSource picks forced, then title, then status, then recalled
 * text, else the page title. Only TakeCentreText, the drawing path, records what RecallLast brings
 * back.
 */
#include "mainwindow/StatusBarText.h"

#include "controls/StatusStrip.h"

void StatusBarText::Show(const QString &text, bool forced)
{
  // The bar has room for one line: a file name holding a line end shows
  // that end as a blank.
  if (forced) {
    sStatusBarTextForced = StatusStrip::OneLine(text);
    bShowForced = true;
  } else {
    sStatusBarText = StatusStrip::OneLine(text);
    bShowStatus = true;
  }
}

void StatusBarText::ShowFunctionName()
{
  bShowFunction = true;
  // The status text that the title pushes aside stays recallable by the pointer.
  if (!sStatusBarText.isEmpty())
    sStatusBarLastShown = sStatusBarText;
}

StatusBarText::Source StatusBarText::CentreSource() const
{
  if (bShowForced)
    return Source::Forced;
  if (bShowFunction)
    return Source::Function;
  if (bShowStatus)
    return Source::Status;
  if (bShowLast)
    return Source::Last;
  return Source::Idle;
}

QString StatusBarText::TakeCentreText()
{
  const Source source = CentreSource();
  const QString text = CentreText();
  if (source == Source::Forced || source == Source::Status)
    sStatusBarLastShown = text;
  return text;
}

QString StatusBarText::CentreText() const
{
  switch (CentreSource()) {
  case Source::Forced:
    return sStatusBarTextForced;
  case Source::Status:
    return sStatusBarText;
  case Source::Last:
    return sStatusBarLastShown;
  case Source::Function:
  case Source::Idle:
    break;
  }
  return sFunctionName;
}

bool StatusBarText::RecallLast()
{
  // Nothing to recall while a status text or a recalled one still shows, or when none was ever
  // drawn.
  if (bShowStatus || bShowLast || sStatusBarLastShown.isEmpty())
    return false;
  bShowLast = true;
  // Lowered so that the recalled text outranks the title in CentreSource.
  bShowFunction = false;
  return true;
}

bool StatusBarText::HideStatusTick(bool pointerOverText, bool workRunning)
{
  if (pointerOverText || workRunning)
    return false;
  bShowLast = false;
  bShowStatus = false;
  return true;
}
