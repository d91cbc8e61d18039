// The getters of the visible texts, made from the table of texts, and the
// build-time checks of that table.
#include "i18n/Loc.h"

#include "i18n/LocTranslators.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdint>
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

// A text's area and English default as one number (FNV-1a over both, the
// area's end marked): two texts of an area with the same default get the
// same number. Numbers are compared where strings would exhaust a
// compiler's budget for constant evaluation.
constexpr std::uint64_t AreaAndSourceHash(const LocText &text)
{
  std::uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](std::string_view part) {
    for (const char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
    hash ^= 0xffu;  // the end of a part
    hash *= 1099511628211ull;
  };
  add(text.context);
  add(text.source);
  return hash;
}

// No two texts of an area share an English default, so a Qt translation
// found for a context and source text belongs to exactly one key.
constexpr bool TablesWellFormed()
{
  for (const LocText &text : kTexts)
    if (!KeyMatchesArea(text))
      return false;
  std::array<std::uint64_t, std::size(kTexts)> hashes{};
  for (std::size_t i = 0; i < hashes.size(); ++i)
    hashes[i] = AreaAndSourceHash(kTexts[i]);
  std::sort(hashes.begin(), hashes.end());
  return std::adjacent_find(hashes.begin(), hashes.end()) == hashes.end();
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
