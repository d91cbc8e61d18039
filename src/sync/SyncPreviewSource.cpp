// Reading the preview's cues where they are asked for.
#include "sync/SyncPreviewSource.h"

#include "helpers/CueContent.h"
#include "sync/SyncCues.h"
#include "sync/SyncSrtFile.h"

#include "helpers/SrtText.h"
#include "util/IcuCodec.h"

namespace {

// Fields 1 to 3 hold the number, start and end times, so a cue's text fields begin at index 4.
constexpr int kFirstTextField = 4;

} // namespace

SyncPreviewSource::SyncPreviewSource(const QByteArray &content, const QByteArray &delimiter, const QString &encoding,
                                     bool stripHtml, bool stripSpaces)
  : m_content(content), m_delimiter(delimiter), m_encoding(encoding), m_stripHtml(stripHtml),
    m_stripSpaces(stripSpaces)
{
  m_lineStarts.reserve(content.count('\n') + 1);
  m_lineStarts << 0;
  for (qsizetype at = 0; (at = content.indexOf('\n', at)) >= 0; ++at)
    m_lineStarts << at + 1;
  m_codec = SyncSrtFile::Decoder(encoding);
  // UTF-8 and the single-byte tables keep ASCII as it is; in the multi-byte
  // ones a byte below 0x80 may be half of another character.
  m_asciiSafe = !m_codec || m_codec->isSingleByte();
}

SyncPreviewSource::~SyncPreviewSource() = default;

bool SyncPreviewSource::Reads(const QByteArray &content, const QString &encoding, bool stripHtml,
                              bool stripSpaces) const
{
  // The content is compared last, since it is the longest comparison.
  return m_encoding == encoding && m_stripHtml == stripHtml && m_stripSpaces == stripSpaces && m_content == content;
}

QByteArrayView SyncPreviewSource::Line(int line) const
{
  const qsizetype start = m_lineStarts.at(line);
  const qsizetype end = line + 1 < m_lineStarts.size() ? m_lineStarts.at(line + 1) - 1 : m_content.size();
  return QByteArrayView(m_content).sliced(start, end - start);
}

bool SyncPreviewSource::IsCue(int line) const
{
  return CueContent::IsCueLine(Line(line), m_delimiter);
}

QString SyncPreviewSource::Number(int line) const
{
  // The number is read as UTF-8, while the times below are read as Latin-1.
  return QString::fromUtf8(SyncCues::Fields(Line(line), m_delimiter).value(1));
}

QString SyncPreviewSource::Start(int line) const
{
  return QString::fromLatin1(SyncCues::Fields(Line(line), m_delimiter).value(2));
}

QString SyncPreviewSource::End(int line) const
{
  return QString::fromLatin1(SyncCues::Fields(Line(line), m_delimiter).value(3));
}

SyncPreviewSource::TextShape SyncPreviewSource::Shape(int line) const
{
  const QByteArrayView whole = Line(line);
  const SyncCues::FieldViews fields = SyncCues::Fields(whole, m_delimiter);
  if (fields.size() <= kFirstTextField)
    return {};
  // For example, seven fields give three text fields. The byte count runs from the start of field
  // 4 to the end of the line.
  return {int(fields.size()) - kFirstTextField, whole.size() - (fields.at(kFirstTextField).data() - whole.data())};
}

QString SyncPreviewSource::Decoded(QByteArrayView field) const
{
  // Without a converter the bytes are read as UTF-8.
  if (!m_codec)
    return QString::fromUtf8(field);
  return m_codec->decode(field.toByteArray());
}

QString SyncPreviewSource::Cleaned(QByteArrayView field) const
{
  return SrtText::CleanLine(Decoded(field), m_stripHtml, m_stripSpaces);
}

QStringList SyncPreviewSource::TextLines(int line) const
{
  QStringList shown;
  const SyncCues::FieldViews fields = SyncCues::Fields(Line(line), m_delimiter);
  for (qsizetype k = kFirstTextField; k < fields.size(); ++k) {
    const QString field = Cleaned(fields.at(k));
    // A field counts as shown only if something is left after trimming, but the kept text is the
    // cleaned field untrimmed.
    if (!field.trimmed().isEmpty())
      shown << field;
  }
  return shown;
}

bool SyncPreviewSource::SurelyShows(QByteArrayView field) const
{
  // In a multi-byte encoding no single byte can be judged alone, so the caller decodes.
  if (!m_asciiSafe)
    return false;
  for (const char c : field) {
    // Markup may hide the letters around it: such a field is decoded.
    if (m_stripHtml && (c == '<' || c == '&' || c == '{'))
      return false;
  }
  // A printable ASCII character survives trimming and the blank rules.
  for (const char c : field)
    if (c > ' ' && c < 0x7f)
      return true;
  return false;
}

bool SyncPreviewSource::IsBlank(int line) const
{
  const SyncCues::FieldViews fields = SyncCues::Fields(Line(line), m_delimiter);
  for (qsizetype k = kFirstTextField; k < fields.size(); ++k)
    if (SurelyShows(fields.at(k)) || !Cleaned(fields.at(k)).trimmed().isEmpty())
      return false;
  return true;
}
