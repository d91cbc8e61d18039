// One subtitle language of the language catalogue.
#pragma once
#include <QString>

struct structLanguages
{
  QString sLang639_2;      // ISO 639-2/B ("ger")
  QString sLang639_1;      // two-letter code of the service ("de")
  QString sLangName;       // English name
  QString sLang639_2T;     // ISO 639-2/T ("deu")
  QString sLangNameNative;
};
