// The freedesktop.org Trash: the one of the user's data home
// ($XDG_DATA_HOME/Trash, made when missing), or for an item on another
// volume, that volume's own ($topdir/.Trash-$uid). Nothing is ever put
// anywhere else: where no Trash can be had, the item stays where it is.
#pragma once
#include "platform/Trash.h"

#include <QByteArray>

class FreedesktopTrash final : public Trash
{
public:
  // dataHome empty: the user's data home as the desktop names it.
  explicit FreedesktopTrash(const QString &dataHome = QString());

  Result trash(const QString &path) override;

private:
  // Moves the item (native bytes) into the Trash folder trash, writing its
  // info with the original path as given. NotMoved leaves everything as it
  // was.
  static Result moveInto(const QByteArray &item, const QByteArray &trash, const QByteArray &infoPath);
  QString homeTrash() const;

  QString m_dataHome;
};
