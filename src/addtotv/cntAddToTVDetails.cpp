// The Add-to-TV details pane: conversion settings and the Start buttons.
#include "addtotv/cntAddToTVDetails.h"

#include "controls/EdgeLocks.h"
#include "i18n/Loc.h"

#include <QPushButton>

cntAddToTVDetails::cntAddToTVDetails(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cntDetails"));
  resize(534, 182);
  m_btnConvertVideo = new QPushButton(Loc::kAddToIStart(), this);
  m_btnConvertVideo->setObjectName(QStringLiteral("btnConvertVideo"));
  m_btnConvertVideo->setAccessibleName(Loc::kAddToIStart());
  m_btnConvertVideo->setGeometry(326, 150, 90, 24);
  EdgeLocks::Lock(m_btnConvertVideo, EdgeLocks::Right | EdgeLocks::Bottom);
  m_btnConvertAllVideos = new QPushButton(Loc::kAddToIStartAll(), this);
  m_btnConvertAllVideos->setObjectName(QStringLiteral("btnConvertAllVideos"));
  m_btnConvertAllVideos->setAccessibleName(Loc::kAddToIStartAll());
  m_btnConvertAllVideos->setGeometry(424, 150, 102, 24);
  EdgeLocks::Lock(m_btnConvertAllVideos, EdgeLocks::Right | EdgeLocks::Bottom);
  m_btnConvertVideo->setEnabled(false);
  m_btnConvertAllVideos->setEnabled(false);
}
