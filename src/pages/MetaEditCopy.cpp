// The edit copy and its key; see the header.
#include "pages/MetaEditCopy.h"

#include "state/Globals.h"

namespace MetaEditCopy {

QString FreeKey(const QHash<QString, std::shared_ptr<structMetaData>> &cache)
{
  // Counts down from kFirstNumber to the first unused key: with E9999999 and E9999998 held,
  // E9999997 is returned.
  for (int n = kFirstNumber;; --n) {
    const QString key = kKeyMark + QString::number(n);
    if (!cache.contains(key))
      return key;
  }
}

bool IsEditKey(const QString &key)
{
  // Needs the mark and at least one more character that toInt reads as a number: E12 passes, while
  // E and E1x do not.
  if (key.size() < 2 || key.front() != kKeyMark)
    return false;
  bool number = false;
  key.mid(1).toInt(&number);
  return number;
}

std::shared_ptr<structMetaData> Make(const structMetaData *source, const QString &key)
{
  // A null source gives a default-built record, so the copy still gets the key and the N/A rating
  // and votes.
  auto copy = std::make_shared<structMetaData>(source ? *source : structMetaData());
  copy->sImdbID = key;
  const QString unknown = QStringLiteral("N/A");
  if (copy->sImdbRating.isEmpty())
    copy->sImdbRating = unknown;
  if (copy->sImdbVotes.isEmpty())
    copy->sImdbVotes = unknown;
  return copy;
}

QString Store(const QString &rowKey)
{
  const QString key = FreeKey(Globals::dicGlbMetaData);
  const auto source = Globals::dicGlbMetaData.value(rowKey);
  Globals::dicGlbMetaData.insert(key, Make(source.get(), key));
  return key;
}

} // namespace MetaEditCopy
