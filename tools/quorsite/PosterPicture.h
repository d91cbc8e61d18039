// The posters of the site stand-in, drawn here rather than downloaded: a
// gradient in colours taken from the title, a ring and the title's
// initials, as a PNG. The same title always gets the same picture.
#pragma once
#include <QByteArray>
#include <QString>

namespace PosterPicture {

// The PNG bytes of the poster of a title: 300 x 444 (a cover's proportions),
// or 300 x 300 for the square form.
QByteArray png(const QString &title, bool square);

// Up to two capital letters from the title's words ("The Lantern Keeper" ->
// "LK"; a title of one word gives one letter).
QString initials(const QString &title);

} // namespace PosterPicture
