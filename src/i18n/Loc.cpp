#include "i18n/Loc.h"

#include "i18n/LocTranslators.h"

#include <QtGlobal>
#include <string_view>

namespace {

struct LocText
{
  const char *context; // "Loc." and the area
  const char *source;  // the English default
  const char *key;     // "Loc." and the getter's name
};

// Qt's own macro keeps only the source text and the key; the lookup needs the
// row's context as well.
#undef QT_TRANSLATE_NOOP3
#define QT_TRANSLATE_NOOP3(context, source, key) LocText{context, source, key}

constexpr LocText kTexts[] = {
#define QUOR_LOC(name, text) text,
#include "i18n/LocTexts.h"
#undef QUOR_LOC
};

// The key names the text's area as its context does: "Loc.kSts..." lives in
// the context "Loc.Sts".
constexpr bool KeyMatchesArea(const LocText &text)
{
  const std::string_view context(text.context), key(text.key);
  return context.starts_with("Loc.") && key.starts_with("Loc.k")
         && key.substr(5).starts_with(context.substr(4));
}

// No two texts of an area share an English default, so a Qt translation
// found for a context and source text belongs to exactly one key.
constexpr bool TablesWellFormed()
{
  for (const LocText &text : kTexts)
    if (!KeyMatchesArea(text))
      return false;
  for (std::size_t i = 0; i < std::size(kTexts); ++i)
    for (std::size_t j = i + 1; j < std::size(kTexts); ++j)
      if (std::string_view(kTexts[i].context) == kTexts[j].context
          && std::string_view(kTexts[i].source) == kTexts[j].source)
        return false;
  return true;
}
static_assert(TablesWellFormed(),
              "every key names its area, and an area holds each English text once");

} // namespace

namespace Loc {

#define QUOR_LOC(name, text)                                                           \
  QString name(const QString &lang)                                                    \
  {                                                                                    \
    static constexpr LocText entry = text;                                             \
    static_assert(std::string_view(entry.key) == "Loc." #name,                         \
                  "the key of a text is \"Loc.\" and its getter's name");              \
    return LocTranslators::Translate(entry.context, entry.source, entry.key, lang);    \
  }
#include "i18n/LocTexts.h"
#undef QUOR_LOC

} // namespace Loc
