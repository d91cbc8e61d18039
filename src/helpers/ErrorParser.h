// Turns the error text of a helper's `error` record into a short localized
// message, by an ordered table of test texts (the first that occurs in the
// text, letter case ignored, decides). Texts that show the service cannot be
// reached, is down for maintenance, timed out or refused the account also
// take the session offline; the log-in timer then signs on again.
#pragma once

#include <QString>

namespace ErrorParser {

// What a row of the table says about an error text.
struct Verdict
{
  QString sMessage;            // the localized message; empty when no row matches
  bool bOffline = false;       // the session is to be taken offline
};

// The verdict on the text, without side effects. Any thread.
Verdict Judge(const QString &text);

// The verdict on the text, taking the session offline when it says so. On
// another thread than the main thread the connected flag is cleared on the
// main thread, right after.
Verdict Apply(const QString &text);

// The message of Apply (frmMain.ErrorParser).
QString Parse(const QString &text);

// The message that a queue row shows for a helper's error text: the table's
// message, else "Error: " and the text itself, so that no failure goes
// unshown; empty only for a search that found nothing. Sets *offline when
// the text takes the session offline (the caller does so on the main
// thread). Any thread.
QString RowMessage(const QString &text, bool *offline = nullptr);

// "Error: " and the detail, or "Error" alone for an empty detail. Any thread.
QString Described(const QString &detail);

} // namespace ErrorParser
