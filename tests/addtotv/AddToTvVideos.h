// Videos for the Add-to-TV tests: one tiny real video made with ffmpeg per
// folder, copied under any name and stretched (sparsely) past the queue's
// size floor, which the converter stand-in still probes as a video; and
// files of any size that are no video.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtTest>

class AddToTvVideos
{
public:
  explicit AddToTvVideos(const QString &folder) : sFolder(folder) {}

  // A real video at folder/name (subfolders made), size bytes long.
  QString Video(const QString &name, qint64 size = 12000000)
  {
    const QString seed = Seed();
    const QString path = Path(name);
    QFile::remove(path);
    if (!QFile::copy(seed, path))
      qFatal("cannot copy the seed video to %s", qPrintable(path));
    Stretch(path, size);
    return path;
  }

  // A real video with one SRT text track per entry (the ISO 639-2 language
  // and the track's SRT text), size bytes long.
  QString VideoWithTextTracks(const QString &name, const QList<QPair<QString, QByteArray>> &tracks,
                              qint64 size = 12000000)
  {
    QStringList args{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                     QStringLiteral("-i"), Seed()};
    QStringList maps{QStringLiteral("-map"), QStringLiteral("0")};
    for (int i = 0; i < tracks.size(); ++i) {
      const QString srt = Path(QStringLiteral(".track%1.srt").arg(i));
      QFile file(srt);
      if (!file.open(QIODevice::WriteOnly) || file.write(tracks.at(i).second) != tracks.at(i).second.size())
        qFatal("cannot write %s", qPrintable(srt));
      file.close();
      args << QStringLiteral("-i") << srt;
      maps << QStringLiteral("-map") << QString::number(i + 1) << QStringLiteral("-metadata:s:s:%1").arg(i)
           << QStringLiteral("language=") + tracks.at(i).first;
    }
    const QString path = Path(name);
    args << maps << QStringLiteral("-c") << QStringLiteral("copy") << QStringLiteral("-c:s") << QStringLiteral("srt")
         << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
      qFatal("cannot make %s: %s", qPrintable(path), ffmpeg.readAllStandardError().constData());
    Stretch(path, size);
    return path;
  }

private:
  // The tiny video every other is made from, made once per folder.
  QString Seed() const
  {
    const QString seed = QDir(sFolder).filePath(QStringLiteral(".seed.mkv"));
    if (!QFileInfo::exists(seed)) {
      QProcess ffmpeg;
      ffmpeg.start(QStringLiteral("ffmpeg"),
                   {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                    QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc=size=160x120:rate=5:duration=2"), QStringLiteral("-c:v"),
                    QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                    QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), seed});
      if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        qFatal("cannot make the seed video: %s", ffmpeg.readAllStandardError().constData());
    }
    return seed;
  }

public:

  // A file of zeros at folder/name.
  QString NoVideo(const QString &name, qint64 size = 12000000)
  {
    const QString path = Path(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
      qFatal("cannot write %s", qPrintable(path));
    file.close();
    Stretch(path, size);
    return path;
  }

private:
  QString Path(const QString &name) const
  {
    const QString path = QDir(sFolder).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
  }

  static void Stretch(const QString &path, qint64 size)
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(size))
      qFatal("cannot size %s", qPrintable(path));
  }

  QString sFolder;
};
