// Reading the debug log's entries back in tests: the answer entry that a
// helper run left, found through the process id of its request entry.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace DebugLogEntries {

// The process id of the first request of that helper and request word; 0
// when the log has none.
inline qint64 RequestPid(const QString &log, const QString &helper, const QString &word)
{
  const QRegularExpression request(QStringLiteral("Request: %1 %2 [^\\n]*\\nGot PID: (\\d+)\\n")
                                     .arg(QRegularExpression::escape(helper), QRegularExpression::escape(word)));
  const QRegularExpressionMatch match = request.match(log);
  return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// The text of the answer entry of that process, up to the next entry or the
// end of the log, without its last line end; none when it left no entry.
inline std::optional<QString> AnswerOf(const QString &log, qint64 pid)
{
  const QString rule = QStringLiteral("----------------------------------\n");
  const QString head = rule + QString::number(pid) + QStringLiteral(":\n");
  const qsizetype at = log.indexOf(head);
  if (pid == 0 || at < 0)
    return std::nullopt;
  const qsizetype from = at + head.size();
  const qsizetype next = log.indexOf(rule, from);
  QString text = log.mid(from, next < 0 ? -1 : next - from);
  if (text.endsWith(QLatin1Char('\n')))
    text.chop(1);
  return text;
}

} // namespace DebugLogEntries
