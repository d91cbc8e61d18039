/*
 * Reads test settings from environment variables named after the prefix given at construction, as
 * PREFIX_NAME, or per request word as PREFIX_KIND_WORD. Numeric settings hold either one number
 * for every request or a list such as "search=200,list=50". Two-word requests are looked up by
 * their first word. The settings delay or hold a request, force an error text, shape or silence
 * the answer, ask for a crash and append each argument vector to a record file.
 */
#include "TestControls.h"

#include "AnswerWriter.h"
#include "shared/FileLock.h"

#include <QThread>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// "list -i" is controlled as "list".
QString baseWord(const QString &word)
{
  return word.section(QLatin1Char(' '), 0, 0);
}

} // namespace

TestControls::TestControls(const QString &prefix)
  : m_prefix(prefix)
{
}

QString TestControls::value(const char *name) const
{
  return qEnvironmentVariable(qPrintable(m_prefix + QLatin1Char('_') + QLatin1String(name)));
}

int TestControls::numberFor(const char *name, const QString &word) const
{
  const QString setting = value(name).trimmed();
  // An unset or blank setting means 0.
  if (setting.isEmpty())
    return 0;
  bool plain = false;
  // A plain number applies to every request word; negative numbers count as 0.
  const int all = setting.toInt(&plain);
  if (plain)
    return qMax(0, all);
  // With "search=200, list=50", the word "list -i" looks up "list" and gets 50. An unlisted word
  // or a value that does not parse gives 0.
  for (const QString &entry : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (entry.section(QLatin1Char('='), 0, 0).trimmed() == baseWord(word))
      return qMax(0, entry.section(QLatin1Char('='), 1).trimmed().toInt());
  }
  return 0;
}

int TestControls::delayFor(const QString &word) const
{
  return numberFor("DELAY_MS", word);
}

QString TestControls::perWord(const char *kind, const QString &word) const
{
  // With prefix P, kind "ERROR" and word "list -i", the variable read is "P_ERROR_LIST".
  const QByteArray name =
    (m_prefix + QLatin1Char('_') + QLatin1String(kind) + QLatin1Char('_') + baseWord(word).toUpper()).toUtf8();
  if (!qEnvironmentVariableIsSet(name.constData()))
    return QString();
  return qEnvironmentVariable(name.constData());
}

QString TestControls::forcedErrorFor(const QString &word) const
{
  return perWord("ERROR", word);
}

void TestControls::holdFor(const QString &word) const
{
  const QString file = perWord("HOLD", word);
  if (file.isEmpty())
    return;
  constexpr int kPollMs = 20;
  // Polls every 20 ms until the file exists or kHoldLimitMs of sleeping has passed, then returns
  // either way without an error.
  for (int waited = 0; waited < kHoldLimitMs && !QFileInfo::exists(file); waited += kPollMs)
    QThread::msleep(kPollMs);
}

void TestControls::shape(AnswerWriter &out, const QString &word) const
{
  // Any non-zero EMPTY value for the word silences the answer.
  out.setSilent(numberFor("EMPTY", word) != 0);
  out.setFieldCount(numberFor("BAD_FIELDS", word));
  const QString form = value("FIELD_FORM").trimmed();
  // A FIELD_FORM that is unset or unknown means Blank.
  out.setFieldForm(form == QLatin1String("spaced")    ? AnswerWriter::FieldForm::Spaced
                   : form == QLatin1String("dropped") ? AnswerWriter::FieldForm::Dropped
                                                      : AnswerWriter::FieldForm::Blank);
}

bool TestControls::crashAfter(const QString &word) const
{
  // A non-zero CRASH_CUT alone is enough to ask for the crash.
  return numberFor("CRASH", word) != 0 || crashCutFor(word) != 0;
}

int TestControls::crashCutFor(const QString &word) const
{
  return numberFor("CRASH_CUT", word);
}

void TestControls::record(const QStringList &args) const
{
  const QString path = value("RECORD");
  if (path.isEmpty())
    return;
  QJsonObject entry;
  // Each call appends one compact JSON line holding the argument vector and KRVBX's value, which
  // is empty when unset.
  entry.insert(QStringLiteral("argv"), QJsonArray::fromStringList(args));
  entry.insert(QStringLiteral("KRVBX"), qEnvironmentVariable("KRVBX"));
  // The lock object lives to the end of the function, so the append happens within its lifetime.
  const FileLock lock(path + QStringLiteral(".lock"), 5000);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Append))
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}
