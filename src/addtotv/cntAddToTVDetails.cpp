// The Add-to-TV details pane: conversion settings and the Start buttons.
#include "addtotv/cntAddToTVDetails.h"

#include "i18n/Loc.h"

#include <QPushButton>

cntAddToTVDetails::cntAddToTVDetails(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cntDetails"));
  m_btnConvertVideo = new QPushButton(Loc::kAddToIStart(), this);
  m_btnConvertVideo->setObjectName(QStringLiteral("btnConvertVideo"));
  m_btnConvertVideo->setAccessibleName(Loc::kAddToIStart());
  m_btnConvertVideo->setGeometry(330, 150, 90, 24);
  m_btnConvertAllVideos = new QPushButton(Loc::kAddToIStartAll(), this);
  m_btnConvertAllVideos->setObjectName(QStringLiteral("btnConvertAllVideos"));
  m_btnConvertAllVideos->setAccessibleName(Loc::kAddToIStartAll());
  m_btnConvertAllVideos->setGeometry(428, 150, 100, 24);
  m_btnConvertVideo->setEnabled(false);
  m_btnConvertAllVideos->setEnabled(false);
}
