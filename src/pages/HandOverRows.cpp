// Rows handed to another page; see the header.
#include "pages/HandOverRows.h"

#include "pages/PageHost.h"

#include <QFileInfo>

namespace HandOverRows {

bool Send(PageHost *host, PageId page, int row, int count, const std::function<QString(int row)> &fileOf)
{
  if (!host)
    return false;
  bool handed = false;
  // With row -1 and count 3, i runs 0, 1, 2; with row 2, i starts at 2 and the loop ends after
  // that one pass, whatever count is.
  for (int i = row < 0 ? 0 : row; row < 0 ? i < count : i == row; ++i) {
    const QString file = fileOf(i);
    if (!file.isEmpty() && QFileInfo::exists(file))
      handed = host->HandOver(page, file) || handed;
  }
  if (handed)
    host->ShowPage(page);
  return handed;
}

}  // namespace HandOverRows
