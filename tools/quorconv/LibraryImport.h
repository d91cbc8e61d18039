// Adds a converted video to the TV library that QUORLIGHT_TV_LIBRARY names
// (the shared default when it is unset): a copy under "Movies", or under
// "TV Shows/<show>/Season <n>", named safely and never over another file,
// and an entry in the library's index. The copy is written as a file without
// a name and given its name only when it is complete, so an import that is
// ended halfway leaves nothing in the library.
#pragma once
#include "ConversionJob.h"

#include <QString>

namespace LibraryImport {

bool import(const ConversionJob &job, QString &why);

} // namespace LibraryImport
