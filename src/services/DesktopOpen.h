// Opening files with their default application, web addresses in the
// default browser and mail messages in the mail program. Addresses go to the
// platform's opener (a recording fake in tests); tests may also replace the
// two links below to see what would be opened.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QMouseEvent;

namespace DesktopOpen {

// Opens the file with the application registered for it; bringToFront asks
// for that application in front (the desktop's launcher decides).
inline std::function<void(const QString &path, bool bringToFront)> fnOpenFile;
// Opens the address in the default web browser.
inline std::function<void(const QUrl &address)> fnOpenUrl;

// Opens the file when it exists and has a default application that is not
// this program; false when nothing was opened.
bool OpenWithDefaultApp(const QString &path, bool bringToFront);
// Opens the file when it exists, whatever application the desktop picks for
// it (this program included); false when the file is gone.
bool OpenFile(const QString &path, bool bringToFront);

// Opens an http or https address; false for any other.
bool OpenWebAddress(const QUrl &address);

// The longest "mailto" address handed to a mail program: longer ones are
// cut by some handlers (or refused), and command lines have limits too.
inline constexpr int kMaxMailAddressChars = 2000;

// A mail message to the address, as a "mailto" address of at most
// kMaxMailAddressChars: a body too long for that is cut, keeping its start.
QUrl MailMessage(const QString &to, const QString &subject, const QString &body);

// Opens a "mailto" address in the user's mail program; false for any other.
bool OpenMailMessage(const QUrl &message);

// Whether a press is the contextual click: the secondary button, or the
// primary one with Control (or with Meta, the Super key) held. Every list,
// link and picture that offers a contextual action asks this one rule.
bool IsContextualClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
// The same rule for a press as it came.
bool IsContextualClick(const QMouseEvent &press);

} // namespace DesktopOpen
