// The form of a helper's answer: records at line feeds, fields at the
// delimiter (Globals::sGlbDelimiter), field 0 naming the record kind. There is
// no quoting or escaping, and empty fields count. Every answer parser cuts
// answers with these functions; each owns its record kinds.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace HelperAnswer {

// The field delimiter: Globals::sGlbDelimiter, "{|}" until it is set.
QString Delimiter();

// The output as text (helpers answer in UTF-8).
QString Text(const QByteArray &output);

// The records of an answer: the output without white space at both ends, cut
// at every line feed. None for an output of white space only.
QStringList Lines(const QString &output);

// The fields of one record, cut at every delimiter; empty fields are kept.
QStringList Fields(const QString &line);
// The same at the given delimiter: the form for a reader off the main
// thread, which must not read the shared delimiter itself.
QStringList Fields(const QString &line, const QString &delimiter);

// A field cannot hold the delimiter or a line end, and each helper writes
// them in a path or text of its answer as it chooses: a blank each, spaced
// out ("{ | }"), dropped. The pattern of a text as any helper may write it:
// each run of such characters stands for any text without a path
// separator, every other character for itself.
QString WrittenPattern(const QString &text, const QString &delimiter);
// Whether the field holds the text in such a form (exactly the text when it
// has none of those characters).
bool Writes(const QString &field, const QString &text, const QString &delimiter,
            Qt::CaseSensitivity cs = Qt::CaseSensitive);
// Whether the field names that file: its path in such a form.
bool NamesFile(const QString &field, const QString &path, const QString &delimiter);

// Whether field 0 is that kind, letter case ignored.
bool IsKind(const QStringList &fields, QStringView kind);

// The number the text starts with (after blanks: a sign, digits and a
// fraction); 0 when it starts with none. `found` tells which.
double LeadingNumber(const QString &text, bool *found = nullptr);

// The leading number cut to a whole number (toward zero); none when the
// text starts with no number or with one outside what a qint64 holds, which
// counts as a malformed field.
std::optional<qint64> WholeNumber(const QString &text);

// The leading number written back as plain decimal text ("05" gives "5",
// "N/A" gives "0").
QString PlainNumber(const QString &text);

// The 7-digit form of an IMDb id: the digits the text starts with, without
// leading zeros, padded on the left to at least seven ("123" gives
// "0000123"; eight digits stay eight; no digits give "0000000").
QString ImdbId7(const QString &text);

// An answer of one `error` record carrying the text, as a helper writes it.
QByteArray ErrorRecord(const QString &text);

} // namespace HelperAnswer
