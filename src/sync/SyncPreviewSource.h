// The cue text that the Sync page's preview shows, read only where a row
// asks: the lines of the record's bytes, which of them are cues, and each
// cue's number, times and text lines in the encoding chosen, with markup and
// double blanks stripped while the toggles are on. A subtitle of many
// thousand cues is shown without decoding a cue nobody looks at; only the
// main thread reads it (its converter is not shared).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class IcuCodec;

class SyncPreviewSource
{
public:
  SyncPreviewSource(const QByteArray &content, const QByteArray &delimiter, const QString &encoding, bool stripHtml,
                    bool stripSpaces);
  ~SyncPreviewSource();
  SyncPreviewSource(const SyncPreviewSource &) = delete;
  SyncPreviewSource &operator=(const SyncPreviewSource &) = delete;

  // Whether it reads these bytes in this encoding with these toggles.
  bool Reads(const QByteArray &content, const QString &encoding, bool stripHtml, bool stripSpaces) const;

  // Lines are numbered from 0; a text without line feeds has one line.
  int LineCount() const { return int(m_lineStarts.size()); }
  // A "subtitle" record of at least four fields.
  bool IsCue(int line) const;
  // The fields of a cue line: number, start and end time texts.
  QString Number(int line) const;
  QString Start(int line) const;
  QString End(int line) const;
  // How many text fields the cue has (no fewer than the lines it shows) and
  // the bytes of its text fields, delimiters included: read in one pass, as
  // every cue's are when the rows are fitted to the tallest.
  struct TextShape
  {
    int iFields = 0;
    qsizetype iBytes = 0;
  };
  TextShape Shape(int line) const;
  // The lines the cue shows: decoded, stripped while the toggles are on,
  // blank ones left out.
  QStringList TextLines(int line) const;
  // Whether it shows no line at all; decodes only what its bytes leave
  // open.
  bool IsBlank(int line) const;

private:
  QByteArrayView Line(int line) const;
  QString Decoded(QByteArrayView field) const;
  QString Cleaned(QByteArrayView field) const;
  // A field that surely shows a character, read from its bytes alone.
  bool SurelyShows(QByteArrayView field) const;

  QByteArray m_content;
  QByteArray m_delimiter;
  QString m_encoding;
  bool m_stripHtml = false;
  bool m_stripSpaces = false;
  QList<qsizetype> m_lineStarts;
  std::unique_ptr<IcuCodec> m_codec;  // none: read as UTF-8
  bool m_asciiSafe = true;            // every byte below 0x80 is that ASCII character
};
