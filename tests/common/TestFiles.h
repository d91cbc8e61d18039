// Files of a chosen age, for the tests of the working folders' cleaning.
#pragma once

#include <QString>

namespace TestSupport {

// Gives the entry (a link itself, not what it points to) the time of
// ageHours ago; a negative age lies in the future. Ends the test program when
// the time cannot be set.
void setAge(const QString &path, qint64 ageHours);

// Writes a one-byte file, with the folders it needs, last changed ageHours
// ago. Ends the test program when the file cannot be written.
void writeFile(const QString &path, qint64 ageHours = 0);

} // namespace TestSupport
