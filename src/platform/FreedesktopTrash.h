// The freedesktop Trash of the user's data folder (or of the item's volume).
#pragma once
#include "platform/Trash.h"

class FreedesktopTrash final : public Trash
{
public:
  bool moveToTrash(const QString &path) override;
};
