// Every visible text of the application, one getter per text.
//
// Loc::kGenDropVideosHere() returns the text in the interface language in
// force; Loc::kGenRelaunch(u"de"_s) returns it in the interface language with
// that two-letter code. Where no translation exists the English default comes
// back unchanged, placeholders such as "{filename}" included: callers replace
// them and append any punctuation they show. Getters are cheap and may be
// called from any thread.
#pragma once

#include <QString>

namespace Loc {

#define QUOR_LOC(name, text) QString name(const QString &lang = QString());
#include "i18n/LocTexts.h"
#undef QUOR_LOC

} // namespace Loc
