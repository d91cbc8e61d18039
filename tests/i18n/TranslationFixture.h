// Compiles the French test translation with Qt's lrelease into a temporary
// folder and points the application's translation search at it. Call it
// before the first French lookup of the test program.
#pragma once

#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace TranslationFixture {

inline QString lrelease()
{
  const QString beside = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
  return QFileInfo::exists(beside) ? beside : QStandardPaths::findExecutable(QStringLiteral("lrelease"));
}

// False when lrelease cannot make the file.
inline bool install(const QTemporaryDir &dir)
{
  const QString source = qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/tests/i18n/data/quorlight_fr.ts");
  const QString target = dir.filePath(QStringLiteral("quorlight_fr.qm"));
  QProcess tool;
  tool.start(lrelease(), {QStringLiteral("-silent"), source, QStringLiteral("-qm"), target});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0 || !QFileInfo::exists(target)) {
    qWarning() << "lrelease failed:" << tool.errorString() << tool.readAllStandardError();
    return false;
  }
  qputenv("QUORLIGHT_TRANSLATIONS", dir.path().toLocal8Bit());
  return true;
}

} // namespace TranslationFixture
