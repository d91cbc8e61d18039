// The field rules of the metadata editor, without widgets: what a day,
// season or episode field turns its text into (typed or set by code), the
// month and year lists, and the release date's split into day, month and
// year and its composition back into "5 Mar 2019".
//
// A date shown or written is always a real date: the day is kept within its
// month. The year list is fixed (1920 to next year); a record's year outside
// it selects no row, and a date without a year row is not composed.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace MetaFieldRules {

inline constexpr int kFirstYear = 1920;
// Single-line text fields without a mask, and the plot areas.
inline constexpr int kTextLimit = 255;
inline constexpr int kPlotLimit = 8192;

// The number the text starts with (after blanks); 0 when it starts with none.
int LeadingNumber(const QString &text);

// A day field holds 1 to 31 in one or two digits: an empty text, 0 and
// letters give "1", anything above 31 gives "31"; "07" stays.
QString DayRule(const QString &text);
// A season field holds 1 to 99: an empty text, 0 and letters give "1".
QString SeasonRule(const QString &text);
// What the episode field's three-digit mask lets through of a text set into
// it: its leading digits, at most three (it may be empty or "0"). No rule
// changes the field after that.
QString EpisodeMask(const QString &text);

// "Jan" to "Dec", in every interface language.
QStringList MonthRows();
// From 1920 to the year after currentYear, ascending.
QStringList YearRows(int currentYear);

// The date a released text names ("5 Mar 2019", "05 mar 2019"), with a day
// beyond its month's end taken as that end; none for anything else ("N/A",
// an empty text, a year alone, an unknown month word).
std::optional<QDate> ReadReleased(const QString &released);
// The date the editor shows for a released text: the one it names, else today.
QDate SplitReleased(const QString &released, const QDate &today);
// "5 Mar 2019" from a day text, a month row (0 = "Jan") and a year text; the
// day is kept within the month. None without a month or a year.
std::optional<QString> ComposeReleased(const QString &day, int monthRow, const QString &year);

} // namespace MetaFieldRules
