/*
 * Detects a language in two stages. detect counts the letters of each script and picks the script
 * with the most letters. A non-Latin script decides the language directly, or by a few letters
 * typical of one language, and Kana beside mostly Han text means Japanese. Latin text is split
 * into lower-case words, and each list of frequent words scores one hit per word it contains. The
 * sole highest scorer wins if its hits are enough. Text with no letters answers "und".
 */
#include "LanguageDetector.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <vector>

namespace LanguageDetector {

namespace {

struct WordList
{
  // The three-letter id answered for this language.
  const char *code;
  QSet<QString> words;
};

QSet<QString> wordsOf(const char *text)
{
  // Words are split on spaces; duplicates collapse in the set.
  const QStringList list = QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return QSet<QString>(list.begin(), list.end());
}

// Frequent short words of each language written in Latin letters.
const std::vector<WordList> &latinLanguages()
{
  static const std::vector<WordList> lists = {
    {"eng", wordsOf("the and to of you is that it in what this was for he me my not we have be with your "
                    "on are do no just know all so don there here they she her him can will")},
    {"ger", wordsOf("der die das und ich du nicht ist ein eine es sie wir zu mit was den dem ja auf sich mir "
                    "mich wie aber hier bin noch dich bist habe wird nein")},
    {"fre", wordsOf("le la les et je tu vous nous il est pas un une de des que qui ne ce ça mais pour avec "
                    "sur dans mon moi suis oui non toi elle")},
    {"spa", wordsOf("el la los las y que de en un una es no se lo por para con mi yo tu pero qué está estoy "
                    "muy como eso esto sí aquí")},
    {"ita", wordsOf("il lo la gli le e che di un una non è sono per con mi ti ma cosa questo come sei ho hai "
                    "del della perché sì qui")},
    {"dut", wordsOf("de het een en ik je niet is dat wat van zijn we hij ze er op met maar voor ook mij hebt "
                    "heb naar dit nog hier")},
    {"por", wordsOf("o a os as e que de não um uma é eu você para com do da em mas isso se está meu minha "
                    "muito como ele sim aqui")},
    {"swe", wordsOf("och att det som en ett jag du är inte på med för har vi han hon vad men mig dig kan ska "
                    "om den här")},
    {"dan", wordsOf("og at det som en et jeg du er ikke på med for har vi han hun hvad men mig dig kan skal jo "
                    "den her")},
    {"nor", wordsOf("og at det som en et jeg du er ikke på med for har vi han hun hva men meg deg kan skal jo "
                    "den her")},
    {"fin", wordsOf("ja on ei se että minä sinä hän me te he mitä mutta kun tämä oli olen olet niin nyt vain "
                    "jo kanssa")},
    {"pol", wordsOf("i w nie to się na jest że z co jak ja ty do mi tak ale czy jestem po za tu już mnie")},
    {"cze", wordsOf("a je to se na že v ne jsem co jak ty já do mi tak ale jsi by být už tady proč")},
    {"hun", wordsOf("a az és hogy nem ez egy is de meg van csak mi te én már ha volt mit itt")},
    {"rum", wordsOf("și în nu este un o că pe la ce mai de cu eu tu să sunt ai am ne")},
    {"tur", wordsOf("ve bir bu da de ne ben sen o için mi değil var ama çok ile gibi evet hayır şey")},
  };
  return lists;
}

enum class Script { Latin, Cyrillic, Greek, Hebrew, Arabic, Han, Kana, Hangul, Thai, Other };

Script scriptOf(QChar c)
{
  const char16_t u = c.unicode();
  // Every code point below U+0250, basic Latin through IPA extensions, counts as Latin.
  if (u < 0x0250)
    return Script::Latin;
  if (u >= 0x0370 && u <= 0x03FF)
    return Script::Greek;
  if (u >= 0x0400 && u <= 0x04FF)
    return Script::Cyrillic;
  if (u >= 0x0590 && u <= 0x05FF)
    return Script::Hebrew;
  if (u >= 0x0600 && u <= 0x06FF)
    return Script::Arabic;
  if (u >= 0x0E00 && u <= 0x0E7F)
    return Script::Thai;
  if (u >= 0x3040 && u <= 0x30FF)
    return Script::Kana;
  if (u >= 0x4E00 && u <= 0x9FFF)
    return Script::Han;
  if (u >= 0xAC00 && u <= 0xD7AF)
    return Script::Hangul;
  return Script::Other;
}

// Counts the characters of text that, once lower-cased, are among the given letters.
int countOf(const QString &text, const char16_t *letters)
{
  int count = 0;
  for (const QChar c : text) {
    for (const char16_t *l = letters; *l; ++l) {
      if (c.toLower().unicode() == *l)
        ++count;
    }
  }
  return count;
}

QString byScript(Script script, const QString &text, const QHash<Script, int> &letters)
{
  switch (script) {
  case Script::Cyrillic:
    // Ukrainian needs і, ї, є or ґ to make up more than 1% of the Cyrillic letters: with 500
    // Cyrillic letters, 6 of them give "ukr" and 5 give "rus".
    return countOf(text, u"іїєґ") * 100 > letters.value(Script::Cyrillic) ? QStringLiteral("ukr")
                                                                           : QStringLiteral("rus");
  case Script::Greek: return QStringLiteral("ell");
  case Script::Hebrew: return QStringLiteral("heb");
  case Script::Arabic:
    // The same 1% rule picks Persian when پ, چ, ژ or گ make up more than 1% of the Arabic letters.
    return countOf(text, u"پچژگ") * 100 > letters.value(Script::Arabic) ? QStringLiteral("per")
                                                                       : QStringLiteral("ara");
  case Script::Han:
    return letters.value(Script::Kana) > 0 ? QStringLiteral("jpn") : QStringLiteral("chi");
  case Script::Kana: return QStringLiteral("jpn");
  case Script::Hangul: return QStringLiteral("kor");
  case Script::Thai: return QStringLiteral("tha");
  default: return QStringLiteral("und");
  }
}

QString byWords(const QString &text)
{
  QStringList words;
  QString word;
  // A trailing blank is appended so that the last word is also collected. Any non-letter ends a
  // word, so "don't" becomes "don" and "t".
  for (const QChar c : text + QLatin1Char(' ')) {
    if (c.isLetter()) {
      word += c.toLower();
    } else if (!word.isEmpty()) {
      words << word;
      word.clear();
    }
  }
  const WordList *best = nullptr;
  int bestHits = 0;
  bool tie = false;
  // Every word counts, repeats included, so "the the the" gives English 3 hits.
  for (const WordList &list : latinLanguages()) {
    int hits = 0;
    for (const QString &w : words)
      hits += list.words.contains(w) ? 1 : 0;
    if (hits > bestHits) {
      best = &list;
      bestHits = hits;
      tie = false;
    } else if (hits == bestHits && hits > 0) {
      tie = true;
    }
  }
  // A few common words are not enough: they must make up a fair share.
  if (!best || tie || bestHits < 3 || bestHits * 10 < words.size())
    return QStringLiteral("und");
  // Reached only by a sole best list whose at least 3 hits make up a tenth of the words. With 5
  // hits, 40 words pass (50 ≥ 40), but 60 words give "und".
  return QLatin1String(best->code);
}

} // namespace

QString detect(const QString &text)
{
  // Letter counts per script; non-letters such as digits and punctuation are ignored.
  QHash<Script, int> letters;
  int total = 0;
  for (const QChar c : text) {
    if (c.isLetter()) {
      ++letters[scriptOf(c)];
      ++total;
    }
  }
  if (total == 0)
    return QStringLiteral("und");
  // A script replaces the choice only with strictly more letters, so Latin, chosen first, is kept
  // on a tie with it.
  Script main = Script::Latin;
  for (auto it = letters.cbegin(); it != letters.cend(); ++it) {
    if (it.value() > letters.value(main))
      main = it.key();
  }
  // Any Kana letter beside mostly Han text makes the text Japanese.
  if (main == Script::Kana || (main == Script::Han && letters.value(Script::Kana) > 0))
    return QStringLiteral("jpn");
  if (main != Script::Latin)
    return byScript(main, text, letters);
  return byWords(text);
}

} // namespace LanguageDetector
