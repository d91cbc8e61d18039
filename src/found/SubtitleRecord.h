// A `subtitle` record of the service helper's answer read into the record of
// a subtitle found, as the Download and Search pages' answer parsers read
// it. Runs on the parse workers: it reads only its arguments.
#pragma once

#include "state/records/structSubList.h"

#include <QString>
#include <QStringList>

namespace SubtitleRecord {

// The fields of a `subtitle` record, its kind included.
inline constexpr int kFields = 15;

// The subtitle of a record of kFields fields, without its running number;
// tag is the request's tag and pid its process.
structSubList Read(const QStringList &fields, const QString &tag, qint64 pid);

} // namespace SubtitleRecord
