// Language catalogue entries for tests of the language lists.
#pragma once

#include "state/records/structLanguages.h"

#include <QString>

#include <memory>

namespace TestLanguages {

// An entry with its ISO 639-2 and two-letter codes and its names; the native
// name defaults to the English one with " (native)".
inline std::shared_ptr<structLanguages> Make(const QString &code2, const QString &code1, const QString &name,
                                             const QString &native = QString())
{
  auto lang = std::make_shared<structLanguages>();
  lang->sLang639_2 = code2;
  lang->sLang639_1 = code1;
  lang->sLangName = name;
  lang->sLangNameNative = native.isEmpty() ? name + QStringLiteral(" (native)") : native;
  return lang;
}

} // namespace TestLanguages
