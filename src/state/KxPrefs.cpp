#include "state/KxPrefs.h"

#include "state/Exceptions.h"
#include "platform/Platform.h"
#include "platform/PreferencesStore.h"

#include <QBuffer>
#include <QJsonArray>

#include <cmath>

namespace {
constexpr int kBase64LineLength = 76;

QString base64Lines(const QByteArray &data)
{
  const QByteArray encoded = data.toBase64();
  QStringList lines;
  for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength)
    lines.append(QString::fromLatin1(encoded.mid(i, kBase64LineLength)));
  return lines.join(QLatin1Char('\n'));
}

std::optional<QByteArray> fromBase64(const QString &text)
{
  QByteArray compact = text.toLatin1();
  compact.replace('\n', QByteArray()).replace('\r', QByteArray());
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
  return v.isString() ? v.toString() : def;
}

void KxPrefs::SaveKey(const QString &key, qint64 value)
{
  save(key, double(quint32(quint64(value) & 0xFFFFFFFFu)));
}

qint64 KxPrefs::LoadKey(const QString &key, qint64 def) const
{
  const QJsonValue v = load(key);
  if (!v.isDouble())
    return def;
  const double d = v.toDouble();
  if (d != std::trunc(d) || std::fabs(d) >= 9.2e18)
    return def;
  return qint32(quint32(quint64(qint64(d)) & 0xFFFFFFFFu));
}

void KxPrefs::SaveKey(const QString &key, double value)
{
  save(key, value);
}

double KxPrefs::LoadKey(const QString &key, double def) const
{
  const QJsonValue v = load(key);
  return v.isDouble() ? v.toDouble() : def;
}

void KxPrefs::SaveKey(const QString &key, bool value)
{
  save(key, value);
}

bool KxPrefs::LoadKey(const QString &key, bool def) const
{
  const QJsonValue v = load(key);
  return v.isBool() ? v.toBool() : def;
}

void KxPrefs::SaveKey(const QString &key, const QStringList &value)
{
  save(key, QJsonArray::fromStringList(value));
}

QStringList KxPrefs::LoadKey(const QString &key, const QStringList &def) const
{
  const QJsonValue v = load(key);
  if (!v.isArray())
    return def;
  QStringList list;
  for (const QJsonValue &element : v.toArray()) {
    if (!element.isString())
      return def;
    list.append(element.toString());
  }
  return list;
}

// ---- colours and amounts ---------------------------------------------------

QString KxPrefs::ColorText(const QColor &color)
{
  const QRgb rgb = color.rgba();
  return QString::asprintf("&h%02X%02X%02X%02X", 255 - qAlpha(rgb), qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QColor KxPrefs::ColorFromText(const QString &text, const QColor &def)
{
  if (!text.startsWith(QLatin1String("&h")))
    return def;
  const QString hex = text.mid(2);
  bool ok = false;
  const uint value = hex.toUInt(&ok, 16);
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
  return v.isString() ? ColorFromText(v.toString(), def) : def;
}

void KxPrefs::SaveKey(const QString &key, const Currency &value)
{
  save(key, value.toString());
}

Currency KxPrefs::LoadKey(const QString &key, const Currency &def) const
{
  const QJsonValue v = load(key);
  if (!v.isString())
    return def;
  return Currency::fromString(v.toString()).value_or(def);
}

// ---- files and pictures ----------------------------------------------------

void KxPrefs::SaveKey(const QString &key, const QFileInfo &value)
{
  if (value.filePath().isEmpty())
    throw NilObjectException(QStringLiteral("No file to store under the preference key \"%1\"").arg(key));
  save(key, QString::fromLatin1(value.absoluteFilePath().toUtf8().toBase64()));
}

QFileInfo KxPrefs::LoadKey(const QString &key, const QFileInfo &def) const
{
  const QJsonValue v = load(key);
  const auto bytes = v.isString() ? fromBase64(v.toString()) : std::nullopt;
  if (!bytes || bytes->isEmpty())
    return def;
  return QFileInfo(QString::fromUtf8(*bytes));
}

void KxPrefs::SaveKey(const QString &key, const QImage &value)
{
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (value.isNull() || !value.save(&buffer, "PNG"))
    throw NilObjectException(QStringLiteral("No picture to store under the preference key \"%1\"").arg(key));
  save(key, base64Lines(png));
}

QImage KxPrefs::LoadKey(const QString &key, const QImage &def) const
{
  const QJsonValue v = load(key);
  const auto bytes = v.isString() ? fromBase64(v.toString()) : std::nullopt;
  if (!bytes)
    return def;
  return QImage::fromData(*bytes, "PNG");
}
