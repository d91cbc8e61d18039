#include "title/CoverThumb.h"

#include "controls/Canvas.h"
#include "controls/PressKeys.h"

#include "state/Globals.h"
#include "state/Pictures.h"
#include "state/records/structMetaData.h"
#include "services/DesktopOpen.h"
#include "title/TitleArtState.h"
#include "services/WebHosts.h"
#include "helpers/MetaParser.h"
#include "i18n/Loc.h"
#include "util/ImagePlay.h"

#include <QFuture>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QtConcurrent>

namespace {

constexpr QPoint kOffset(4, 7);
constexpr qreal kPlaceHolderOpacity = 0.4;
constexpr qreal kBadgeOpacity = 0.9;
constexpr qreal kBadgeShrink = 2.3;
constexpr int kBadgeAt = 10;

// A picture with the pixels of that size in points, for a screen of ratio
// pixels a point, transparent.
QImage blank(const QSizeF &points, qreal ratio)
{
  QImage picture((points * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  return picture;
}

// Its size in points, whatever its pixels.
QSizeF pointSize(const QImage &picture)
{
  return picture.deviceIndependentSize();
}

// The eye's shape in solid black.
QImage silhouette(const QImage &eye)
{
  QImage shape = blank(pointSize(eye), eye.devicePixelRatio());
  QPainter p(&shape);
  p.drawImage(0, 0, eye);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(QRectF(QPointF(0, 0), pointSize(eye)), Globals::cGlbColorBlack);
  return shape;
}

bool isPointingHand(const QWidget *canvas)
{
  return canvas->cursor().shape() == Qt::PointingHandCursor;
}

const QString kPlaceHolderName = QStringLiteral("pCoverArtPlaceHolder.png");
constexpr int kPlaceHolderBox[] = {300, 600};

// The faded placeholder's thumbnail. The full-size drawing only serves to
// make it and is not kept.
QImage makePlaceHolder()
{
  return ImagePlay::MakeThumb(Pictures::ReadUncached(kPlaceHolderName), false, kPlaceHolderBox[0], kPlaceHolderBox[1]);
}

// The placeholder being made on a worker; taken by the first PlaceHolder().
QFuture<QImage> g_placeHolderJob;

} // namespace

CoverThumb::CoverThumb(QWidget *canvas, QWidget *cvsRightPanel, TitleArtState &state,
                                       std::function<QString()> selectionKey)
  : QObject(canvas), m_canvas(canvas), m_rightPanel(cvsRightPanel), m_state(state),
    m_selectionKey(std::move(selectionKey))
{
  // Every page's thumbnail is named for screen readers in one place.
  canvas->setAccessibleName(Loc::kMetaCoverArt());
  // The press's button is seen here, before the canvas hands the press on.
  canvas->installEventFilter(this);
  PreparePlaceHolder();
  // The thumbnail takes no focus: the keys are its page's.
  QWidget *page = cvsRightPanel->parentWidget();
  PressKeys::Take(canvas, kTitlePageKeys, page, [this] { PressByKey(Qt::LeftButton, m_canvas->rect().center()); });
  // The contextual click on the badge's place, which the key makes as the
  // pointer would have made it.
  PressKeys::Take(
    canvas, kFullPosterKeys, page,
    [this] {
      EyeBadge();
      PressByKey(Qt::RightButton, QPoint(kBadgeAt, kBadgeAt));
    },
    PressKeys::Read::AsOtherPress);
}

void CoverThumb::PressByKey(Qt::MouseButton button, const QPoint &at)
{
  auto *canvas = qobject_cast<Canvas *>(m_canvas);
  if (!canvas || !canvas->fnMouseDown)
    return;
  m_bMousePress = false;
  m_pressButton = button;
  canvas->fnMouseDown(at);
  // A page whose press does not ask for the button leaves none behind.
  m_pressButton = Qt::LeftButton;
}

bool CoverThumb::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    // A contextual click made with the primary button and a modifier is
    // kept as the secondary button, the one OpenAt takes as contextual.
    const auto *press = static_cast<QMouseEvent *>(event);
    m_pressButton =
      DesktopOpen::IsContextualClick(*press) ? Qt::RightButton : press->button();
    m_bMousePress = true;
  } else if (event->type() == QEvent::Show) {
    Settle();
  }
  return QObject::eventFilter(watched, event);
}

QImage CoverThumb::PlaceHolder()
{
  if (Globals::pGlbCoverArtPlaceHolder.isNull()) {
    if (g_placeHolderJob.isValid()) {
      Globals::pGlbCoverArtPlaceHolder = g_placeHolderJob.result();
      g_placeHolderJob = QFuture<QImage>();
    } else {
      Globals::pGlbCoverArtPlaceHolder = makePlaceHolder();
    }
  }
  return Globals::pGlbCoverArtPlaceHolder;
}

QSize CoverThumb::PlaceHolderSize()
{
  if (!Globals::pGlbCoverArtPlaceHolder.isNull())
    return Globals::pGlbCoverArtPlaceHolder.size();
  // The picture's own size gives the thumbnail's without drawing either.
  static const QSize size =
    ImagePlay::ThumbSize(Pictures::Size(kPlaceHolderName), kPlaceHolderBox[0], kPlaceHolderBox[1]);
  return size;
}

void CoverThumb::PreparePlaceHolder()
{
  // The picture is painted as soon as the window shows; making it meanwhile
  // keeps it off the way to the first paint.
  if (Globals::pGlbCoverArtPlaceHolder.isNull() && !g_placeHolderJob.isValid())
    g_placeHolderJob = QtConcurrent::run(makePlaceHolder);
}

QImage CoverThumb::EyeBadge()
{
  if (Globals::pGlbEye.isNull())
    Globals::pGlbEye = MakeEyeBadge(Pictures::pEye());
  return Globals::pGlbEye;
}

QImage CoverThumb::MakeEyeBadge(const QImage &eye)
{
  if (eye.isNull())
    return QImage();
  const QImage shape = silhouette(eye);
  // Both sides from the eye's width, in points; as sharp as the eye.
  const int eyeWidth = int(pointSize(eye).width());
  const QSizeF size(eyeWidth + 2, std::max(1, eyeWidth - 6));
  QImage badge = blank(size, eye.devicePixelRatio());
  QPainter p(&badge);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Globals::cGlbColorWhite);
  p.setOpacity(0.6);
  p.drawEllipse(QRectF(QPointF(0, 0), size));
  p.setOpacity(1.0);
  p.drawImage(QPointF(1, size.height() * 0.5 - pointSize(shape).height() * 0.5), shape);
  p.end();
  return badge;
}

QImage CoverThumb::Picture() const
{
  return m_state.oCurrentPosterImage.isNull() ? PlaceHolder() : m_state.oCurrentPosterImage;
}

QSize CoverThumb::PictureSize() const
{
  return m_state.oCurrentPosterImage.isNull() ? PlaceHolderSize() : m_state.oCurrentPosterImage.size();
}

QRect CoverThumb::PlaceFor(const QSize &picture) const
{
  const qreal W = m_canvas->width();
  const qreal D = picture.isEmpty() ? 0 : picture.height() / (picture.width() / W);
  const QPoint topLeft = m_canvas->parentWidget()->mapFromGlobal(m_rightPanel->mapToGlobal(kOffset));
  return QRect(topLeft, QSize(kWidth, int(D)));
}

// Each paint places the canvas by its width before the paint, so a first
// paint at another width moves it and paints again. Taking those steps
// before the canvas shows lets the first paint draw the settled thumbnail.
// Only the picture's size counts: the placeholder may still be in the making.
void CoverThumb::Settle()
{
  const QSize picture = PictureSize();
  for (int step = 0; step < 3; ++step) {
    const QRect place = PlaceFor(picture);
    if (m_canvas->geometry() == place)
      return;
    m_canvas->setGeometry(place);
  }
}

void CoverThumb::ConnectCanvas(Canvas *canvas)
{
  canvas->fnPaint = [this](QPainter &g) { Paint(g); };
  canvas->fnMouseEnter = [this] { MouseEnter(); };
  canvas->fnMouseExit = [this] { MouseExit(); };
  canvas->fnMouseMove = [this](const QPoint &) { MouseMove(); };
  canvas->fnMouseDown = [this](const QPoint &pos) { return MouseDown(pos); };
}

void CoverThumb::Paint(QPainter &g)
{
  if (m_bHandFollowsPoster)
    CursorByPoster();
  const bool poster = !m_state.oCurrentPosterImage.isNull();
  const QImage picture = Picture();
  if (!poster)
    g.setOpacity(kPlaceHolderOpacity);
  const qreal W = m_canvas->width();
  const qreal D = picture.isNull() ? 0 : picture.height() / (picture.width() / W);
  // Every paint follows the right panel and the picture's aspect ratio.
  const QRect place = PlaceFor(picture.size());
  if (m_canvas->geometry() != place)
    m_canvas->setGeometry(place);
  if (picture.isNull())
    return;
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  g.drawImage(QRectF(0, 0, W, D), picture, picture.rect());
  if (!poster || !m_state.bMouseOver)
    return;
  const QImage badge = EyeBadge();
  if (badge.isNull())
    return;
  g.setOpacity(kBadgeOpacity);
  const QSizeF size = pointSize(badge);
  g.drawImage(QRectF(kBadgeAt, kBadgeAt, size.width() / kBadgeShrink, size.height() / kBadgeShrink), badge,
              badge.rect());
}

bool CoverThumb::PosterShown() const
{
  return !m_state.oCurrentPosterImage.isNull() && m_state.bCoverShown;
}

void CoverThumb::CursorByPoster()
{
  if (m_state.bMouseOver && m_canvas->cursor().shape() == Qt::ArrowCursor && PosterShown())
    m_canvas->setCursor(Qt::PointingHandCursor);
  else if (m_state.oCurrentPosterImage.isNull() && !m_state.bCoverShown)
    m_canvas->setCursor(Qt::ArrowCursor);
}

void CoverThumb::MouseEnter()
{
  if (m_bHandFollowsPoster) {
    // Entering paints nothing: the badge comes with the first move or paint.
    if (PosterShown())
      m_canvas->setCursor(Qt::PointingHandCursor);
    m_state.bMouseOver = true;
    return;
  }
  m_state.bMouseOver = true;
  const QString key = m_selectionKey();
  if (key.isEmpty())
    return;
  if (!isPointingHand(m_canvas) && Globals::dicGlbMetaData.contains(key))
    m_canvas->setCursor(Qt::PointingHandCursor);
  // The badge shows at once where entering repaints, else with the first move.
  if (m_bRepaintOnEnter)
    m_canvas->update();
}

void CoverThumb::MouseExit()
{
  m_state.bMouseOver = false;
  m_canvas->setCursor(Qt::ArrowCursor);
  m_canvas->update();
}

// Every move takes the hover, as on the Download page; the Add-to-TV page,
// whose hover comes only with an entry while a row is selected, repaints
// on its own instead.
void CoverThumb::MouseMove()
{
  if (m_bHandFollowsPoster && m_canvas->cursor().shape() == Qt::ArrowCursor && PosterShown())
    m_canvas->setCursor(Qt::PointingHandCursor);
  m_state.bMouseOver = true;
  m_canvas->update();
}

bool CoverThumb::MouseDown(int x, int y, Qt::MouseButton button)
{
  return Press(x, y, button, true);
}

bool CoverThumb::MouseDown(const QPoint &pos)
{
  const bool byMouse = m_bMousePress;
  const Qt::MouseButton button = TakePressButton();
  return Press(pos.x(), pos.y(), button, byMouse);
}

bool CoverThumb::HandOnEnter(const QString &key) const
{
  return m_bHandFollowsPoster ? PosterShown() : Globals::dicGlbMetaData.contains(key);
}

bool CoverThumb::Press(int x, int y, Qt::MouseButton button, bool byMouse)
{
  const QString key = m_selectionKey();
  if (key.isEmpty())
    return false;
  // A page that decides by the cache opens the title it shows now, also one
  // whose record came while the pointer rested here.
  const bool known = m_bClicksByCache ? Globals::dicGlbMetaData.contains(key)
                     : byMouse        ? isPointingHand(m_canvas)
                                      : HandOnEnter(key);
  if (!known)
    return false;
  OpenAt(x, y, button, key, key);
  return false;
}

void CoverThumb::OpenAt(int x, int y, Qt::MouseButton button, const QString &posterKey, const QString &pageId) const
{
  const bool poster = !m_state.oCurrentPosterImage.isNull();
  const bool contextual = DesktopOpen::IsContextualClick(button, Qt::NoModifier) && !Globals::pGlbEye.isNull();
  if (poster && (contextual || OverBadge(x, y)))
    OpenFullSizePoster(posterKey);
  else
    DesktopOpen::OpenWebAddress(WebHosts::ImdbTitleAddress(pageId));
}

bool CoverThumb::OverBadge(int x, int y)
{
  const QImage &badge = Globals::pGlbEye;
  if (badge.isNull())
    return false;
  const QSize size = pointSize(badge).toSize();
  return x >= kBadgeAt && x <= size.width() / 2 + kBadgeAt && y >= kBadgeAt && y <= size.height() / 2 + kBadgeAt;
}

void CoverThumb::OpenFullSizePoster(const QString &key)
{
  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(key);
  if (!meta)
    return;
  const QString address = MetaParser::PosterOf(*meta);
  if (!address.isEmpty())
    DesktopOpen::OpenWebAddress(QUrl(FullSizePosterAddress(address)));
}

QString CoverThumb::FullSizePosterAddress(const QString &address)
{
  QString out = address;
  if (out.contains(QLatin1String("_V1_SX"), Qt::CaseInsensitive))
    out = out.left(out.indexOf(QLatin1String("_V1"), 0, Qt::CaseInsensitive)) + QStringLiteral("_.jpg");
  const qsizetype at = out.indexOf(QLatin1String("_500"));
  if (at >= 0 && out.contains(WebHosts::PosterHostWord(), Qt::CaseInsensitive))
    out.replace(at, 4, QStringLiteral("_1280"));
  return out;
}
