// A subtitle preview text fetched from the service's preview page.
#pragma once
#include <QString>

struct structSubsPreview
{
  QString sContent;     // cleaned text; empty until fetched (or when the fetch failed)
  QString sLang639_1;
  QString sSubtitleID;  // the subtitle's sIdSubtitleFile
};
