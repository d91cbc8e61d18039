/*
 * Reads what "-info" reports from an ISO media file. The top-level boxes are found by seeking, the
 * "ftyp" brands are read from at most 4096 bytes, and the whole "moov" box is then loaded into
 * memory with its offset rebased to 0. From those bytes, descend and childrenOf find the movie
 * times, each track's facts, the "ilst" tags and cover, and the "chpl" chapters. A box that is
 * missing leaves its fields at their defaults instead of failing the read.
 */
#include "MovieInfo.h"

#include "IsoBoxes.h"

#include <QFile>

using IsoBoxes::Box;
using IsoBoxes::Number;

namespace {

// A movie header larger than this is not read (a sound file has a few MiB).
constexpr qint64 kMaxMovieHeader = 256LL * 1024 * 1024;

QList<Box> childrenOf(const QByteArray &bytes, const Box &box, qint64 skip = 0)
{
  // Children lie between the content start, moved on by skip bytes, and the parent's end.
  return IsoBoxes::Read(bytes, box.contentOffset() + skip, box.iOffset + box.iSize);
}

// The box at the end of a path of types below the parent; none when a step
// is missing.
std::optional<Box> descend(const QByteArray &bytes, const Box &parent, std::initializer_list<const char *> path)
{
  // An empty path returns the parent itself.
  std::optional<Box> at = parent;
  for (const char *type : path) {
    at = IsoBoxes::Find(childrenOf(bytes, *at), type);
    if (!at)
      return std::nullopt;
  }
  return at;
}

// Version 1 headers carry 64-bit times and durations, version 0 32-bit ones.
void readTimes(const QByteArray &bytes, const Box &header, quint64 &timescale, quint64 &duration,
               qint64 *after = nullptr)
{
  const qint64 at = header.contentOffset();
  const bool wide = Number(bytes, at, 1) == 1;
  // The content starts with a version byte and three flag bytes, then creation and modification
  // times; e.g. for version 0 at content offset c, the timescale is at c+12, the duration at c+16
  // and after at c+20.
  const qint64 scaleAt = at + 4 + (wide ? 16 : 8);
  timescale = Number(bytes, scaleAt, 4);
  duration = Number(bytes, scaleAt + 4, wide ? 8 : 4);
  if (after)
    *after = scaleAt + 4 + (wide ? 8 : 4);
}

// Three letters of five bits each, offset by 0x60; smaller values are old
// QuickTime language numbers, which are not listed.
QString languageOf(quint64 packed)
{
  // A first letter field of 0 gives a value below 0x400; e.g. 0x15C7 splits into 5, 14 and 7,
  // which become "eng".
  if (packed < 0x400)
    return QStringLiteral("und");
  QString code;
  for (int shift = 10; shift >= 0; shift -= 5)
    code += QChar(char(((packed >> shift) & 0x1F) + 0x60));
  return code;
}

MovieTrack trackOf(const QByteArray &bytes, const Box &trak)
{
  MovieTrack track;
  if (const auto tkhd = descend(bytes, trak, {"tkhd"})) {
    const bool wide = Number(bytes, tkhd->contentOffset(), 1) == 1;
    // The track ID follows the version/flags word and the two times, like the timescale in
    // readTimes.
    track.iId = Number(bytes, tkhd->contentOffset() + 4 + (wide ? 16 : 8), 4);
  }
  if (const auto mdhd = descend(bytes, trak, {"mdia", "mdhd"})) {
    qint64 after = 0;
    readTimes(bytes, *mdhd, track.iTimescale, track.iDuration, &after);
    track.sLanguage = languageOf(Number(bytes, after, 2));
  }
  if (const auto hdlr = descend(bytes, trak, {"mdia", "hdlr"}))
    track.handler = bytes.mid(hdlr->contentOffset() + 8, 4);
  if (const auto stsd = descend(bytes, trak, {"mdia", "minf", "stbl", "stsd"}))
    track.codec = bytes.mid(stsd->contentOffset() + 12, 4);
  if (const auto stsz = descend(bytes, trak, {"mdia", "minf", "stbl", "stsz"}))
    track.iSamples = Number(bytes, stsz->contentOffset() + 8, 4);
  else if (const auto stz2 = descend(bytes, trak, {"mdia", "minf", "stbl", "stz2"}))
    track.iSamples = Number(bytes, stz2->contentOffset() + 8, 4);
  return track;
}

QString tagName(const QByteArray &type)
{
  static const QList<QPair<QByteArray, const char *>> names{
    {"\xA9nam", "Name"},         {"\xA9""ART", "Artist"},     {"aART", "Album Artist"},
    {"\xA9""alb", "Album"},      {"\xA9""day", "Date"},       {"\xA9gen", "Genre"},
    {"\xA9""cmt", "Comment"},    {"\xA9too", "Encoder"},      {"desc", "Description"},
    {"ldes", "Long Description"}, {"tvsh", "TV Show"},         {"tven", "TV Episode ID"},
    {"tvsn", "TV Season"},       {"tves", "TV Episode"},      {"tvnn", "TV Network"},
    {"stik", "Media Kind"},      {"hdvd", "HD Video"},        {"cprt", "Copyright"},
  };
  // Linear lookup; item types not in the table are shown as their own four characters.
  for (const auto &[code, name] : names) {
    if (code == type)
      return QString::fromLatin1(name);
  }
  return QString::fromLatin1(type);
}

// The value of a "data" box: text, a whole number, or the kind of picture.
QString dataValue(const QByteArray &bytes, const Box &data)
{
  // The first 4 bytes hold a version byte and a 24-bit type, and the mask keeps the type; 4 more
  // bytes come before the payload.
  const quint64 kind = Number(bytes, data.contentOffset(), 4) & 0xFFFFFF;
  const QByteArray payload = bytes.mid(data.contentOffset() + 8, data.contentSize() - 8);
  if (kind == 1)
    return QString::fromUtf8(payload);
  if (kind == 13 || kind == 14)
    return QStringLiteral("%1, %2 bytes").arg(kind == 13 ? "jpeg" : "png").arg(payload.size());
  // Up to 8 bytes are read as one big-endian number, e.g. 00 0A gives "10"; an empty payload gives
  // "0".
  if ((kind == 0 || kind == 21) && payload.size() <= 8)
    return QString::number(Number(payload, 0, int(payload.size())));
  return QStringLiteral("(%1 bytes of data)").arg(payload.size());
}

// The metadata box is a full box in MP4 files and a plain one in QuickTime
// files: its children start after 4 more bytes unless a child starts at once.
QList<Box> metaChildren(const QByteArray &bytes, const Box &meta)
{
  // Bytes 4 to 7 of the content are the first child's type when no version/flags word comes first.
  const bool plain = bytes.mid(meta.contentOffset() + 4, 4) == "hdlr";
  return childrenOf(bytes, meta, plain ? 0 : 4);
}

void readTags(const QByteArray &bytes, const Box &moov, MovieInfo &info)
{
  const auto udta = descend(bytes, moov, {"udta"});
  if (!udta)
    return;
  const auto meta = IsoBoxes::Find(childrenOf(bytes, *udta), "meta");
  if (!meta)
    return;
  const auto ilst = IsoBoxes::Find(metaChildren(bytes, *meta), "ilst");
  if (!ilst)
    return;
  // Items without a "data" child are skipped; a "covr" item sets the cover, so a later one
  // replaces an earlier one, and other tags keep their file order.
  for (const Box &item : childrenOf(bytes, *ilst)) {
    const auto data = IsoBoxes::Find(childrenOf(bytes, item), "data");
    if (!data)
      continue;
    if (item.type == "covr")
      info.sCover = dataValue(bytes, *data);
    else
      info.tags.append({tagName(item.type), dataValue(bytes, *data)});
  }
}

// Nero chapters ("chpl"): start times in units of 100 ns and titles.
void readChapters(const QByteArray &bytes, const Box &moov, MovieInfo &info)
{
  const auto chpl = descend(bytes, moov, {"udta", "chpl"});
  if (!chpl)
    return;
  const qint64 end = chpl->iOffset + chpl->iSize;
  // Version 1 has 4 more bytes before the one-byte chapter count.
  qint64 at = chpl->contentOffset() + 4 + (Number(bytes, chpl->contentOffset(), 1) == 1 ? 4 : 0);
  const quint64 count = Number(bytes, at, 1);
  ++at;
  // Each entry is an 8-byte start, a 1-byte title length and the title; the loop ends at the count
  // or when fewer than 9 bytes remain before the box end, e.g. a start of 150000000 is 15 s.
  for (quint64 i = 0; i < count && at + 9 <= end; ++i) {
    MovieChapter chapter;
    chapter.dStartSeconds = double(Number(bytes, at, 8)) / 1e7;
    const qint64 length = qint64(Number(bytes, at + 8, 1));
    // A title that claims more bytes than the box holds is cut at the box end.
    chapter.sTitle = QString::fromUtf8(bytes.mid(at + 9, qMin(length, end - at - 9)));
    info.chapters.append(chapter);
    at += 9 + length;
  }
}

} // namespace

std::optional<MovieInfo> MovieInfo::Read(const QString &path, QString &error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
    return std::nullopt;
  }
  const QList<Box> top = IsoBoxes::Read(file, 0, file.size());
  const auto moov = IsoBoxes::Find(top, "moov");
  // A missing "moov" and one larger than kMaxMovieHeader both end the read, since the whole box is
  // loaded into memory below.
  if (!moov || moov->iSize > kMaxMovieHeader) {
    error = QStringLiteral("%1 is no ISO media file with a movie header").arg(path);
    return std::nullopt;
  }
  MovieInfo info;
  if (const auto ftyp = IsoBoxes::Find(top, "ftyp"); ftyp && file.seek(ftyp->contentOffset())) {
    const QByteArray brands = file.read(qMin<qint64>(ftyp->contentSize(), 4096));
    info.majorBrand = brands.left(4);
    info.iMinorVersion = Number(brands, 4, 4);
    // Compatible brands start at byte 8 in steps of 4; a shorter tail is dropped.
    for (qint64 at = 8; at + 4 <= brands.size(); at += 4)
      info.compatibleBrands.append(brands.mid(at, 4));
  }
  const auto mdat = IsoBoxes::Find(top, "mdat");
  info.bHasMediaData = mdat.has_value();
  // Without "mdat" the header does not count as first.
  info.bMovieFirst = mdat && moov->iOffset < mdat->iOffset;

  // The movie header's bytes: its boxes' offsets count from its start.
  file.seek(moov->iOffset);
  const QByteArray header = file.read(moov->iSize);
  Box inMemory = *moov;
  // The copy's offset 0 makes every child offset an index into header.
  inMemory.iOffset = 0;
  if (const auto mvhd = descend(header, inMemory, {"mvhd"}))
    readTimes(header, *mvhd, info.iTimescale, info.iDuration);
  // Only direct "trak" children count, in file order.
  for (const Box &child : childrenOf(header, inMemory)) {
    if (child.type == "trak")
      info.tracks.append(trackOf(header, child));
  }
  readTags(header, inMemory, info);
  readChapters(header, inMemory, info);
  return info;
}
