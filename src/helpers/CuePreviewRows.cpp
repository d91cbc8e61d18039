// Building the preview's rows.
#include "helpers/CuePreviewRows.h"

#include "helpers/CueContent.h"
#include "helpers/SrtText.h"
#include "util/EncodingCatalogue.h"
#include "util/IcuCodec.h"

#include <QStringList>

#include <memory>

namespace CuePreviewRows {
namespace {

// Reads the fields of one pass in one encoding with one converter: opening
// a converter per field would dominate a long subtitle's preview.
class FieldReader
{
public:
  // A converter is opened only for a catalogue key that has a converter and is not UTF8 in any
  // letter case. Every other key is read as UTF-8.
  explicit FieldReader(const QString &key)
  {
    const EncodingCatalogue::Entry *entry = EncodingCatalogue::find(key);
    if (entry && entry->converter && key.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
      m_codec = std::make_unique<IcuCodec>(entry->converter);
  }
  QString Read(const QByteArray &field) const
  {
    // A converter that failed to open also falls back to UTF-8.
    return m_codec && m_codec->isOpen() ? m_codec->decode(field) : QString::fromUtf8(field);
  }

private:
  std::unique_ptr<IcuCodec> m_codec;
};

} // namespace

QList<CuePreviewRow> Build(const QList<QByteArray> &lines, int first, int last, const Options &options)
{
  // Counting the cues before first lets positions carry on across passes.
  int cue = 0;
  for (int i = 0; i < first && i < lines.size(); ++i)
    cue += CueContent::IsCue(CueContent::Fields(lines.at(i), options.oDelimiter)) ? 1 : 0;
  const FieldReader reader(options.sEncoding);
  QList<CuePreviewRow> rows;
  // qMax keeps the reservation from going negative when last is below first.
  rows.reserve(qMax(0, last - first + 1));
  for (int i = qMax(0, first); i <= last && i < lines.size(); ++i) {
    const QList<QByteArray> fields = CueContent::Fields(lines.at(i), options.oDelimiter);
    if (!CueContent::IsCue(fields))
      continue;
    QStringList shown;
    // Fields from 4 on are the cue's text lines; lines that are blank after cleaning are left out.
    for (qsizetype k = 4; k < fields.size(); ++k) {
      const QString field = SrtText::CleanLine(reader.Read(fields.at(k)), options.bStripHtml, options.bStripSpaces);
      if (!field.trimmed().isEmpty())
        shown << field;
    }
    const QString cueText = shown.join(QLatin1Char('\n'));
    // The position is taken before the empty-cue skip, so a hidden cue still uses one and
    // positions match CueContent's.
    const int position = cue++;
    if (options.bStripSpaces && cueText.isEmpty())
      continue;
    // The display number is iFirstNumber plus the rows built so far, so skipped cues leave no gap
    // in the numbering.
    rows << CuePreviewRow{QString::number(options.iFirstNumber + rows.size()), cueText,
                          QString::fromLatin1(fields.at(2)), QString::fromLatin1(fields.at(3)),
                          QString::fromUtf8(fields.at(1)), position};
  }
  return rows;
}

CuePreviewRow Message(const QString &text)
{
  // iCue -1 marks a row with no cue behind it.
  return CuePreviewRow{QString(), text, QString(), QString(), QString(), -1};
}

std::optional<Range> Pass(bool continuation, bool stored, int lastLine, int listHeight, int baseRowHeight, int &stop)
{
  // With a stored scroll position, every line is built in one pass.
  if (stored) {
    stop = lastLine;
    return Range{0, lastLine};
  }
  if (continuation) {
    // When stop already reaches lastLine, nothing is left to build.
    const int first = stop + 1;
    if (first > lastLine)
      return std::nullopt;
    stop = lastLine;
    return Range{first, lastLine};
  }
  // Example: a list height of 416 and a row height of 20 give (400 / 20) × 2 = 40, so stop becomes
  // the smaller of lastLine and 40.
  const double screens = double(listHeight - 16) / baseRowHeight * 2;
  stop = qMin(lastLine, qMax(0, int(screens)));
  return Range{0, stop};
}

int HeadingCount(bool complete, int rows, QByteArrayView content, QByteArrayView delimiter)
{
  // Until the preview is complete, the heading counts every cue record in the content rather than
  // the rows built so far.
  return complete ? rows : CueContent::Count(content, delimiter);
}

} // namespace CuePreviewRows
