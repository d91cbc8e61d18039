// Files whose names are not valid text. Such a name (bytes that are not
// UTF-8) reaches the application with its bad bytes replaced, so the file
// cannot be opened under it. Every road a file takes in (the command line,
// a drop, an open dialog, a folder walk) asks Admit, which tells the user
// which file it was instead of dropping it without a word.
//
//   if (!UnreadableName::Admit(path)) continue;        // any thread
//   UnreadableName::SetReporter([bar](const QString &text) { ... }); // the window, once
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace UnreadableName {

using Reporter = std::function<void(const QString &text)>;

// "Cannot open "name": its name is not valid text"
QString Message(const QString &path);

// True unless the name had bytes replaced and no file goes by it.
bool IsOpenable(const QString &path);

// True when the file can be opened under its name. Otherwise the message
// goes to report, or without one to the installed reporter (on the main
// thread, whichever thread asks), and the answer is false.
bool Admit(const QString &path, const Reporter &report = {});
// The paths that Admit lets through, in their order.
QStringList AdmitAll(const QStringList &paths, const Reporter &report = {});

// Reports the entries of the folder whose names are not valid text and
// that wanted takes (none: every one). A folder listing leaves such names
// out altogether, so a walk asks this of each folder it lists.
void ReportIn(const QString &folder, const std::function<bool(const QString &path)> &wanted = {});

// Where reports without a reporter of their own go: the main window's
// status bar. Set on the main thread.
void SetReporter(Reporter report);

} // namespace UnreadableName
