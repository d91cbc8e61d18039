// Controls for tests, read from the environment. Each helper has its own
// variable prefix (QUOROS, QUORSYNC) and keys them by its own request words:
//   <P>_DELAY_MS       a delay before every answer: "500" for every request,
//                      or "getbest=2000,login=0" per request word
//   <P>_ERROR_<WORD>   a forced error text for every well-formed request of
//                      that word, e.g. QUOROS_ERROR_GETBEST="seems to be down"
//   <P>_EMPTY          no output at all: "1" for every request, or
//                      "dump=1" per request word
//   <P>_BAD_FIELDS     every data record cut (or padded with empty fields)
//                      to this many fields: "3", or "suggest=2" per word
//   <P>_CRASH          the helper dies by SIGKILL once its answer is out:
//                      "1" for every request, or "dump=1" per request word
//   <P>_CRASH_CUT      the helper dies by SIGKILL with the last this many
//                      bytes of its answer unwritten (a death in mid-line):
//                      "3" for every request, or "dump=3" per request word
//   <P>_RECORD         a file that gets one JSON line per request with the
//                      argument vector and the KRVBX value
//   <P>_FIELD_FORM     how a delimiter or line end inside a field is written,
//                      as other helpers may: "spaced" ("{ | }", a line end
//                      as a blank) or "dropped"; a blank each when unset
//   <P>_HOLD_<WORD>    a file: a request of that word waits until the file
//                      exists (at most kHoldLimitMs), so that a test decides
//                      when it answers instead of guessing a delay
#pragma once
#include <QString>
#include <QStringList>

class AnswerWriter;

class TestControls
{
public:
  explicit TestControls(const QString &prefix);

  // Milliseconds to wait before answering a request with this word.
  int delayFor(const QString &word) const;
  // The forced error text for this word, or a null string.
  QString forcedErrorFor(const QString &word) const;
  // Waits while the hold file named for this word does not exist.
  void holdFor(const QString &word) const;
  static constexpr int kHoldLimitMs = 120000;
  // Sets the writer up for the empty output or the wrong field count that
  // the controls ask for this word.
  void shape(AnswerWriter &out, const QString &word) const;
  // Whether the helper dies by a signal once its answer to this word is out.
  bool crashAfter(const QString &word) const;
  // How many bytes of the answer's end it keeps back when it dies; 0 for all out.
  int crashCutFor(const QString &word) const;
  // Appends the request to the record file, when one is named.
  void record(const QStringList &args) const;

private:
  QString value(const char *name) const;
  // The value of <P>_<kind>_<WORD> for the request word, or a null string.
  QString perWord(const char *kind, const QString &word) const;
  // A number for every word, or "word=number,..." per word; 0 when unset.
  int numberFor(const char *name, const QString &word) const;

  QString m_prefix;
};
