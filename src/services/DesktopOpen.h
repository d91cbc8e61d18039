// Opening files with their default application and web addresses in the
// default browser, for the links of the right side. Tests replace the two
// links to see what would be opened.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace DesktopOpen {

// Opens the file with the application registered for it; bringToFront asks
// for that application in front (the desktop's launcher decides).
inline std::function<void(const QString &path, bool bringToFront)> fnOpenFile;
// Opens the address in the default web browser.
inline std::function<void(const QUrl &address)> fnOpenUrl;

// Opens the file when it exists and has a default application that is not
// this program; false when nothing was opened.
bool OpenWithDefaultApp(const QString &path, bool bringToFront);

// Opens an http or https address; false for any other.
bool OpenWebAddress(const QUrl &address);

// Whether a press with that button is the desktop's contextual click.
bool IsContextualClick(Qt::MouseButton button);

} // namespace DesktopOpen
