// The getters of the visible texts, made from the table of texts, and the
// build-time checks of that table.
#include "i18n/Loc.h"

#include "i18n/LocTranslators.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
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

// The order that brings the texts of an area with the same English default
// next to each other.
constexpr bool AreaAndSourceBefore(const LocText *a, const LocText *b)
{
  const std::string_view areaA(a->context), areaB(b->context);
  if (areaA != areaB)
    return areaA < areaB;
  return std::string_view(a->source) < std::string_view(b->source);
}

constexpr bool SameAreaAndSource(const LocText *a, const LocText *b)
{
  return std::string_view(a->context) == b->context && std::string_view(a->source) == b->source;
}

// No two texts of an area share an English default, so a Qt translation
// found for a context and source text belongs to exactly one key. The texts
// are sorted and neighbours compared, which keeps the check within every
// compiler's default budget for constant evaluation.
constexpr bool TablesWellFormed()
{
  for (const LocText &text : kTexts)
    if (!KeyMatchesArea(text))
      return false;
  std::array<const LocText *, std::size(kTexts)> sorted{};
  for (std::size_t i = 0; i < sorted.size(); ++i)
    sorted[i] = &kTexts[i];
  std::sort(sorted.begin(), sorted.end(), AreaAndSourceBefore);
  return std::adjacent_find(sorted.begin(), sorted.end(), SameAreaAndSource) == sorted.end();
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
