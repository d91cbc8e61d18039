// The one parser of "meta" answers. Every `meta` record of 27 fields becomes
// a structMetaData in Globals::dicGlbMetaData under its 7-digit IMDb id; the
// episode list of its series and its poster are then fetched, and the panels
// that may show the title are refreshed (TitleCaches announces the records stored).
#pragma once

#include "state/records/structMetaData.h"

#include <QDate>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace MetaParser {

// The number of fields of a `meta` record.
inline constexpr int kFields = 27;

// The completion of a "meta" request: the debug entry (what the helper
// itself wrote, exactly as read, never a record the run added for a helper
// that could not start), the records stored, the fetches started and the
// panels refreshed.
void Completed(const QString &output, const QString &written, qint64 pid, const QString &tag);

// Stores the records of the answer in the cache; returns the ids stored, in
// order. Reading stops at a `meta` record without exactly 27 fields; other
// kinds are skipped.
QStringList Store(const QString &output, const QString &tag);

// The record that a `meta` line of 27 fields describes; `tag` is the id the
// request asked for, `today` the date of an unknown release.
std::shared_ptr<structMetaData> Record(const QStringList &fields, const QString &tag, const QDate &today);

// "07 Apr 1999" gives "7 Apr 1999"; a text that does not start with a day
// number, or that names no valid date, gives today in that form.
QString ReleaseDate(const QString &text, const QDate &today);

// The English abbreviation of a month, 1 ("Jan") to 12 ("Dec"); empty
// for any other number. Release dates use these words in every language.
QString MonthAbbreviation(int month);
// 1 to 12 for a month's abbreviation, letter case ignored; 0 otherwise.
int MonthNumber(const QString &abbreviation);

// The first "http://" becomes "https://", the first "V1_SX300" "V1_SX500".
QString PosterAddress(QString address);

// The poster of a record: the squared series poster, else the series
// poster, else its own.
QString PosterOf(const structMetaData &meta);

// The request for a poster picture, with the headers posters are fetched with.
QNetworkRequest PosterRequest(const QString &address);

// Today's date (tests fix it).
inline std::function<QDate()> fnToday = [] { return QDate::currentDate(); };

} // namespace MetaParser
