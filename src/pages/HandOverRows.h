// The hand-over of a page's rows to another page through the host: the
// files of one row (or of every row) that still exist go one after the
// other, and the target page comes to the front once at least one went.
#pragma once

#include "pages/PageId.h"

#include <QString>

#include <functional>

class PageHost;

namespace HandOverRows {

// row is one row's index, or -1 for rows 0 to count - 1; fileOf gives a
// row's file (empty for none). True when at least one file was handed over.
// Nothing happens without a host.
bool Send(PageHost *host, PageId page, int row, int count, const std::function<QString(int row)> &fileOf);

}  // namespace HandOverRows
