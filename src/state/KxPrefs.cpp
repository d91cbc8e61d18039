/*
 * Stores typed preferences as JSON values in a PreferencesStore: the one given to the constructor,
 * or else the platform's. Every key passes through ChangeCase, so without case sensitivity
 * "LastPath" and "lastpath" name one entry. Each LoadKey returns its default only when the key is
 * absent. A value stored as another kind is read through asText, asNumber or asBool. Colours,
 * amounts, files and pictures are stored as text.
 */
#include "state/KxPrefs.h"

#include "state/Exceptions.h"
#include "platform/Platform.h"
#include "platform/PreferencesStore.h"

#include <QBuffer>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {
constexpr int kBase64LineLength = 76;

// Splits the base64 text into lines of 76 characters joined by newlines; fromBase64 strips them
// again before decoding.
QString base64Lines(const QByteArray &data)
{
  const QByteArray encoded = data.toBase64();
  QStringList lines;
  for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength)
    lines.append(QString::fromLatin1(encoded.mid(i, kBase64LineLength)));
  return lines.join(QLatin1Char('\n'));
}

// What the reading of each kind gives for a value stored as another kind,
// as the platform's typed getters define it: a number read as text gives
// its decimal digits, a text read as a number the number it begins with;
// where a getter finds nothing usable, 0, false or the empty text.
QString asText(const QJsonValue &v)
{
  if (v.isDouble()) {
    // A whole number reads as its digits ("1000000", not "1e+06"), as far
    // as a double holds whole numbers exactly.
    constexpr double kExactWhole = 9007199254740992.0;  // 2^53
    const double d = v.toDouble();
    // For example, 1e6 reads as "1000000" and 0.25 as "0.25"; a Boolean reads as "1" or "0".
    if (d == std::trunc(d) && std::abs(d) < kExactWhole)
      return QString::number(qint64(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
  }
  if (v.isBool())
    return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  return v.toString();
}

double leadingNumber(const QString &text)
{
  // Takes the longest leading number: "12abc" gives 12, " -3.5e2x" gives -350, and "abc" gives 0.
  static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
  const QRegularExpressionMatch found = number.match(text);
  return found.hasMatch() ? found.captured(0).trimmed().toDouble() : 0.0;
}

double asNumber(const QJsonValue &v)
{
  if (v.isDouble())
    return v.toDouble();
  if (v.isBool())
    return v.toBool() ? 1.0 : 0.0;
  return leadingNumber(v.toString());
}

bool asBool(const QJsonValue &v)
{
  if (v.isBool())
    return v.toBool();
  const QString text = v.toString().trimmed();
  if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
      || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  // Other text counts as true when it reads as a non-zero number: "2" is true, while "no" and "0"
  // are false.
  return asNumber(v) != 0.0;
}

std::optional<QByteArray> fromBase64(const QString &text)
{
  QByteArray compact = text.toLatin1();
  compact.replace('\n', QByteArray()).replace('\r', QByteArray());
  // Any character outside the base64 alphabet makes the whole decode fail rather than being
  // skipped.
  const auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
  if (!result)
    return std::nullopt;
  return *result;
}
} // namespace

KxPrefs::KxPrefs(bool caseSensitive, PreferencesStore *store)
  : isCaseSensitive(caseSensitive), m_store(store)
{
}

PreferencesStore &KxPrefs::store() const
{
  // With no store given at construction, every call goes to the platform's store.
  return m_store ? *m_store : Platform::preferences();
}

QString KxPrefs::ChangeCase(const QString &key) const
{
  return isCaseSensitive ? key : key.toLower();
}

bool KxPrefs::HasKey(const QString &key) const
{
  return store().contains(ChangeCase(key));
}

void KxPrefs::RemoveKey(const QString &key)
{
  store().remove(ChangeCase(key));
}

void KxPrefs::save(const QString &key, const QJsonValue &value)
{
  const QString folded = ChangeCase(key);
  // An empty key is not stored.
  if (folded.isEmpty())
    return;
  store().setValue(folded, value);
}

QJsonValue KxPrefs::load(const QString &key) const
{
  return store().value(ChangeCase(key));
}

// ---- text, numbers, Booleans and lists -------------------------------------

void KxPrefs::SaveKey(const QString &key, const QString &value)
{
  save(key, value);
}

QString KxPrefs::LoadKey(const QString &key, const QString &def) const
{
  const QJsonValue v = load(key);
  if (v.isUndefined())
    return def;
  return asText(v);
}

void KxPrefs::SaveKey(const QString &key, qint64 value)
{
  // Only the low 32 bits are kept, stored as an unsigned number: -1 is stored as 4294967295.
  save(key, double(quint32(quint64(value) & 0xFFFFFFFFu)));
}

qint64 KxPrefs::LoadKey(const QString &key, qint64 def) const
{
  const QJsonValue v = load(key);
  if (v.isUndefined())
    return def;
  // A fraction reads as its whole part; a number beyond 64 bits is nothing
  // an integer can hold.
  const double d = std::trunc(asNumber(v));
  if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
    return 0;
  // The low 32 bits are read back as signed, so 4294967295 loads as -1.
  return qint32(quint32(quint64(qint64(d)) & 0xFFFFFFFFu));
}

void KxPrefs::SaveKey(const QString &key, double value)
{
  save(key, value);
}

double KxPrefs::LoadKey(const QString &key, double def) const
{
  const QJsonValue v = load(key);
  return v.isUndefined() ? def : asNumber(v);
}

void KxPrefs::SaveKey(const QString &key, bool value)
{
  save(key, value);
}

bool KxPrefs::LoadKey(const QString &key, bool def) const
{
  const QJsonValue v = load(key);
  return v.isUndefined() ? def : asBool(v);
}

void KxPrefs::SaveKey(const QString &key, const QStringList &value)
{
  save(key, QJsonArray::fromStringList(value));
}

QStringList KxPrefs::LoadKey(const QString &key, const QStringList &def) const
{
  const QJsonValue v = load(key);
  if (v.isUndefined())
    return def;
  // Only a list of texts reads as one; anything else is an empty list.
  QStringList list;
  // A value that is not an array reads as an empty array, so it also gives an empty list.
  for (const QJsonValue &element : v.toArray()) {
    if (!element.isString())
      return {};
    list.append(element.toString());
  }
  return list;
}

// ---- colours and amounts ---------------------------------------------------

QString KxPrefs::ColorText(const QColor &color)
{
  const QRgb rgb = color.rgba();
  // Alpha is stored inverted and placed before red, green and blue: opaque red gives "&h00FF0000".
  return QString::asprintf("&h%02X%02X%02X%02X", 255 - qAlpha(rgb), qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QColor KxPrefs::ColorFromText(const QString &text, const QColor &def)
{
  if (!text.startsWith(QLatin1String("&h")))
    return def;
  const QString hex = text.mid(2);
  bool ok = false;
  const uint value = hex.toUInt(&ok, 16);
  // Only 6 or 8 hex digits are accepted; 6 digits give an opaque colour.
  if (!ok || (hex.size() != 6 && hex.size() != 8))
    return def;
  QColor color = QColor::fromRgb(QRgb(value & 0xFFFFFFu));
  if (hex.size() == 8)
    color.setAlpha(255 - int(value >> 24));
  return color;
}

void KxPrefs::SaveKey(const QString &key, const QColor &value)
{
  save(key, ColorText(value));
}

QColor KxPrefs::LoadKey(const QString &key, const QColor &def) const
{
  const QJsonValue v = load(key);
  return v.isUndefined() ? def : ColorFromText(asText(v), def);
}

void KxPrefs::SaveKey(const QString &key, const Currency &value)
{
  save(key, value.toString());
}

Currency KxPrefs::LoadKey(const QString &key, const Currency &def) const
{
  const QJsonValue v = load(key);
  if (v.isUndefined())
    return def;
  // An amount that is present but unreadable gives zero, not the default.
  return Currency::fromString(asText(v)).value_or(Currency());
}

// ---- files and pictures ----------------------------------------------------

void KxPrefs::SaveKey(const QString &key, const QFileInfo &value)
{
  if (value.filePath().isEmpty())
    throw NilObjectException(QStringLiteral("No file to store under the preference key \"%1\"").arg(key));
  // The absolute path is stored as base64 of its UTF-8 bytes, so any path characters survive as
  // plain text.
  save(key, QString::fromLatin1(value.absoluteFilePath().toUtf8().toBase64()));
}

QFileInfo KxPrefs::LoadKey(const QString &key, const QFileInfo &def) const
{
  const QJsonValue v = load(key);
  if (v.isUndefined())
    return def;
  const auto bytes = fromBase64(asText(v));
  // A stored value that does not decode, or decodes to nothing, gives an empty file info rather
  // than the default.
  if (!bytes || bytes->isEmpty())
    return QFileInfo();
  return QFileInfo(QString::fromUtf8(*bytes));
}

void KxPrefs::SaveKey(const QString &key, const QImage &value)
{
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // A null picture or a failed PNG encoding throws, so nothing is stored for the key.
  if (value.isNull() || !value.save(&buffer, "PNG"))
    throw NilObjectException(QStringLiteral("No picture to store under the preference key \"%1\"").arg(key));
  save(key, base64Lines(png));
}

QImage KxPrefs::LoadKey(const QString &key, const QImage &def) const
{
  const QJsonValue v = load(key);
  if (v.isUndefined())
    return def;
  const auto bytes = fromBase64(asText(v));
  // Bad base64, or bytes that are not a PNG, give a null picture.
  return bytes ? QImage::fromData(*bytes, "PNG") : QImage();
}
