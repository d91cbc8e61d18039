// Checks and reads the files that requests name, and writes subtitle files.
// Every failure gives the error text whose row of the application's error
// table fits it. Error texts never quote the path: a file name could contain
// a word that the application reads as a connection failure ("timeout").
#pragma once
#include "MovieHash.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace InputFiles {

bool hashVideo(const QString &path, MovieHash &hash, QString &error);

// Reads a subtitle file: Missing when there is nothing at path, NoText for a
// folder or a file too large to be a subtitle.
enum class SubtitleRead { Ok, Missing, NoText, Unreadable };
SubtitleRead readSubtitleFile(const QString &path, QByteArray &bytes);
// The same with the file mapped: bytes stay valid while file is open.
SubtitleRead mapSubtitleFile(const QString &path, QFile &file, QByteArray &bytes);
// The same, with the error text of the service helper's answer.
bool readSubtitle(const QString &path, QByteArray &bytes, QString &error);

enum class SaveCheck { Ok, Exists, Refused };
// May a subtitle be saved at path? Exists means the file is there and
// overwrite is off; Refused sets error.
SaveCheck checkSavePath(const QString &path, bool overwrite, QString &error);
// Writes the file atomically, inside its own folder only.
bool writeSubtitle(const QString &path, const QByteArray &bytes, QString &error);

} // namespace InputFiles
