// The metadata editor's window: its controls and their rules, loading and
// saving the edit copy, OK, Cancel and Reload, and the cover. The logic
// without widgets is MetaEditForm, MetaFieldRules and MetaArtwork.
#include "search/frmEditMetaData.h"

#include "controls/CaptionedCombo.h"
#include "controls/TypingLimit.h"

#include "controls/Canvas.h"
#include "controls/KxFonts.h"
#include "controls/LimitedTextArea.h"
#include "controls/MethodsExtends.h"
#include "controls/RadioStops.h"
#include "helpers/MetaParser.h"
#include "i18n/Loc.h"
#include "search/MetaArtwork.h"
#include "search/MetaFieldRules.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/Pictures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Indices of the two pages in the stacked panel. CreatePage inserts each page at its index, and
// the episode page is created first, so the movie page inserted at 1 leaves the episode page at 0.
// The radio buttons and WriteFields switch pages by these numbers.
constexpr int kEpisodePage = 0;
constexpr int kMoviePage = 1;
// Opacity of the placeholder cover, drawn only while the host has no poster.
constexpr double kPlaceholderOpacity = 0.4;

// The text a rule makes of a field's text, typed or set by code.
void keepRule(QLineEdit *field, QString (*rule)(const QString &))
{
  // The field itself is the connection's context, so the handler goes away with the field. Its
  // setText enters this handler again with the fixed text, so the rule runs on its own output; the
  // chain ends once the rule returns a text unchanged.
  QObject::connect(field, &QLineEdit::textChanged, field, [field, rule](const QString &text) {
    const QString fixed = rule(text);
    if (fixed != text)
      field->setText(fixed);
  });
}

// Fields are white with black text in every appearance, as the black
// captions beside them are.
void paintAsField(QWidget *field)
{
  // The palette is copied, changed and set back, because a widget's palette is changed only
  // through setPalette.
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  field->setPalette(palette);
}

// Typing takes digits only, at most `digits` of them; a value set by code
// is shown whole.
void digitsOnly(QLineEdit *field, int digits)
{
  TypingLimit::Apply(field, digits, QStringLiteral("\\d"));
}

} // namespace

// ---- the one editor --------------------------------------------------------

void frmEditMetaData::Open(MetaEditorHost *host)
{
  // s_open holds the open editor. While it is set, a second Open does nothing, so there is at most
  // one editor. A null host is ignored.
  if (s_open || !host)
    return;
  // The editor is created on the heap and deletes itself on close (WA_DeleteOnClose). s_open is
  // set before loading, so instance() already returns it while the fields are filled, and the
  // fields are filled before show.
  auto *editor = new frmEditMetaData(host, host->EditorParent());
  s_open = editor;
  editor->LoadMetaData();
  editor->PlaceCover();
  editor->show();
}

// The open editor, or null when none is open or Finish has cleared it.
frmEditMetaData *frmEditMetaData::instance()
{
  return s_open.data();
}

// The cover is laid out again before the repaint, since PlaceCover sizes the thumbnail to the
// current picture and painting never moves a control.
void frmEditMetaData::RepaintOpen()
{
  if (!s_open)
    return;
  s_open->PlaceCover();
  s_open->m_cvsBackGround->update();
  s_open->m_cvsCoverArtThumb->update();
}

// The row is taken from the host once, here, and the editor keeps it for its whole life.
// CustomizeWindowHint with only WindowTitleHint gives a title bar without the system's close
// button.
frmEditMetaData::frmEditMetaData(MetaEditorHost *host, QWidget *parent)
  : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host),
    m_row(host->SelectedRow())
{
  setObjectName(QStringLiteral("frmEditMetaData"));
  // Finish's close() therefore also destroys the dialog and all of its controls.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Loc::kWinEditMetadata());
  // Window-modal: only the parent window is blocked while the editor is open.
  setWindowModality(Qt::WindowModal);
  setFixedSize(kWidth, kHeight);
  setSizeGripEnabled(false);
  CreateControls();
}

// s_open is cleared before close(), so an Open called during the close already finds no editor.
// This close() is not spontaneous, so closeEvent accepts it.
void frmEditMetaData::Finish()
{
  s_open.clear();
  close();
}

// Escape reaches QDialog::reject; it is routed to Cancel, which drops the copy and puts the row's
// key back.
void frmEditMetaData::reject()
{
  btnCancel_Action();
}

// A close asked for by the window system arrives as spontaneous and is ignored, so the window ends
// only through OK, Cancel, Reload or Escape.
void frmEditMetaData::closeEvent(QCloseEvent *event)
{
  // Not the dialog's own handling, which would reject (Cancel) an edit that
  // OK or Reload has just ended.
  if (event->spontaneous())
    event->ignore();
  else
    event->accept();
}

// ---- construction ------------------------------------------------------------

void frmEditMetaData::Place(QWidget *control, int left, int top, int width, int height) const
{
  // Callers give coordinates in the dialog's frame; they are turned into the parent's frame by
  // subtracting the parent's offset. This requires the parent to be placed first. Example: a page
  // sits at the panel's corner, the panel at (176,37) on the canvas, and the canvas at (6,6). The
  // origin is then (182,43), so a caption placed at (182,45) lands at (0,2) on its page.
  QWidget *parent = control->parentWidget();
  const QPoint origin = parent == this ? QPoint() : parent->mapTo(this, QPoint());
  control->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

QLabel *frmEditMetaData::Caption(QWidget *parent, const QString &name, const QString &text, int left, int top,
                                 int width)
{
  // The colon is added here, so the localized texts carry none. Captions are right-aligned so that
  // they end next to their field. Each one is collected for SetColors.
  auto *label = new QLabel(text + QLatin1Char(':'), parent);
  label->setObjectName(name);
  label->setFont(KxFonts::SmallSystem());
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(label, left, top, width, 20);
  m_captions << label;
  return label;
}

QLineEdit *frmEditMetaData::TextField(QWidget *parent, const QString &name, const QString &caption, QRect frame,
                                      int limit)
{
  auto *field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setAccessibleName(caption);
  field->setFont(KxFonts::System());
  paintAsField(field);
  // A field without a limit of its own still puts a pasted text on its one line.
  TypingLimit::Apply(field, limit > 0 ? limit : field->maxLength());
  Place(field, frame.x(), frame.y(), frame.width(), frame.height());
  return field;
}

QComboBox *frmEditMetaData::Popup(QWidget *parent, const QString &name, const QString &caption, int left, int top)
{
  auto *popup = new CaptionedCombo(parent);
  popup->setObjectName(name);
  CaptionedCombo::Mark(popup, caption);
  popup->setFont(KxFonts::System());
  // Every popup has the same 66×20 size. Only its position varies.
  Place(popup, left, top, 66, 20);
  return popup;
}

QPlainTextEdit *frmEditMetaData::PlotArea(QWidget *parent, const QString &name, const QString &caption,
                                          QRect frame)
{
  // The plot's length limit is enforced by LimitedTextArea through MetaFieldRules::kPlotLimit.
  auto *area = new LimitedTextArea(MetaFieldRules::kPlotLimit, parent);
  area->setObjectName(name);
  area->setAccessibleName(caption);
  area->setFont(KxFonts::System());
  paintAsField(area);
  // Tab moves the focus on instead of inserting a tab, so the plot keeps its place in the tab
  // order.
  area->setTabChangesFocus(true);
  // The selection shows only while the plot has the focus.
  QPalette palette = area->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
  area->setPalette(palette);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Place(area, frame.x(), frame.y(), frame.width(), frame.height());
  return area;
}

QPushButton *frmEditMetaData::Button(const QString &name, const QString &text, QRect frame)
{
  auto *button = new QPushButton(text, m_cvsBackGround);
  button->setObjectName(name);
  button->setAccessibleName(text);
  button->setFont(KxFonts::System());
  // With autoDefault off, a button that has the focus does not become the default, so Return
  // always goes to OK.
  button->setAutoDefault(false);
  Place(button, frame.x(), frame.y(), frame.width(), frame.height());
  return button;
}

void frmEditMetaData::CreateControls()
{
  // Everything except the cover is drawn on, or placed on, this canvas inset 6 pixels in the
  // dialog.
  m_cvsBackGround = new Canvas(this);
  m_cvsBackGround->setObjectName(QStringLiteral("cvsBackGround"));
  m_cvsBackGround->fnPaint = [this](QPainter &g) { cvsBackGround_Paint(g); };
  Place(m_cvsBackGround, 6, 6, 588, 388);

  m_btnChangeArtwork = Button(QStringLiteral("btnChangeArtwork"), Loc::kGenChange() + QStringLiteral("..."),
                              QRect(14, 251, kCoverWidth, 20));
  // Click focus only: Tab never reaches the Change button, and it is not in SetTabOrder's list.
  m_btnChangeArtwork->setFocusPolicy(Qt::ClickFocus);
  connect(m_btnChangeArtwork, &QPushButton::clicked, this, &frmEditMetaData::btnChangeArtwork_Action);

  // The panel is placed before the pages are created, because Place maps each page control through
  // the panel's position. SetUpDateFields runs after both pages exist because it touches the
  // fields of both.
  m_pnlMain = new QStackedWidget(m_cvsBackGround);
  m_pnlMain->setObjectName(QStringLiteral("pnlMain"));
  Place(m_pnlMain, 176, 37, 410, 320);
  CreateEpisodePage();
  CreateMoviePage();
  SetUpDateFields();
  // The episode page is shown first, matching the TV-episode radio button that CreateButtons
  // checks.
  m_pnlMain->setCurrentIndex(kEpisodePage);

  CreateButtons();

  // The cover is a direct child of the dialog, created after the canvas, so as a later sibling it
  // lies above it. It starts 225 high until PlaceCover resizes it to the picture.
  m_cvsCoverArtThumb = new Canvas(this);
  m_cvsCoverArtThumb->setObjectName(QStringLiteral("cvsCoverArtThumb"));
  m_cvsCoverArtThumb->setAccessibleName(Loc::kMetaCoverArt());
  m_cvsCoverArtThumb->fnPaint = [this](QPainter &g) { cvsCoverArtThumb_Paint(g); };
  m_cvsCoverArtThumb->fnDropFiles = [this](const QStringList &files) { cvsCoverArtThumb_DropObject(files); };
  // Drops of every registered type are let in here; cvsCoverArtThumb_DropObject decides what is
  // done with them.
  m_cvsCoverArtThumb->AcceptFileDrops(DropTypes::All());
  Place(m_cvsCoverArtThumb, 14, 14, kCoverWidth, 225);

  // Runs last because the tab chain needs every control to exist.
  SetTabOrder();
}

QGroupBox *frmEditMetaData::CreatePage(const QString &name, int index)
{
  // Each page is inserted at its own index rather than appended. The call order in CreateControls
  // puts the episode page at 0 and the movie page at 1.
  auto *group = new QGroupBox(m_pnlMain);
  group->setObjectName(name);
  m_pnlMain->insertWidget(index, group);
  return group;
}

// The rows both pages have, from the release date down to the plot; only
// their tops differ. The letter (M or E) names the page's controls.
void frmEditMetaData::CreateCommonRows(QGroupBox *group, QChar letter, int releasedTop, PageFields &p)
{
  // Builds a control name from a prefix, the page letter and the field name. Example: ("txt",
  // "ReleasedDD") on the episode page gives "txtEReleasedDD".
  const auto named = [letter](const char *kind, const char *field) {
    return QLatin1String(kind) + letter + QLatin1String(field);
  };
  const int limit = MetaFieldRules::kTextLimit;
  Caption(group, named("lbl", "ReleasedTxt"), Loc::kMetaReleased(), 182, releasedTop + 1);
  // The day field gets no length limit here. SetUpDateFields later limits its typing to two
  // digits.
  p.day = TextField(group, named("txt", "ReleasedDD"), Loc::kMetaReleased(), QRect(290, releasedTop, 28, 22), 0);
  p.month = Popup(group, named("pop", "ReleasedMM"), Loc::kMetaReleased(), 325, releasedTop + 1);
  p.year = Popup(group, named("pop", "ReleasedYY"), Loc::kMetaReleased(), 399, releasedTop + 1);
  struct Row
  {
    const char *field;
    QString text;
    // A pointer to a member of PageFields, so one loop can store each created field in its own
    // slot.
    QLineEdit *PageFields::*control;
  };
  // The movie page's actors field alone has no length limit.
  const Row rows[] = {{"Genre", Loc::kMetaGenre(), &PageFields::genre},
                      {"Actors", Loc::kMetaActors(), &PageFields::actors},
                      {"Directors", Loc::kMetaDirector(), &PageFields::directors},
                      {"Writers", Loc::kMetaWriters(), &PageFields::writers}};
  // Rows are 24 pixels apart. Episode example: with releasedTop 116, genre is at 140, actors at
  // 164, directors at 188 and writers at 212. The plot then starts at 237 and is 351 − 237 = 114
  // high.
  int top = releasedTop + 24;
  for (const Row &row : rows) {
    Caption(group, named("lbl", row.field) + QLatin1String("Txt"), row.text, 182, top + 1);
    // The unlimited field gets limit 0 and so TextField's fallback of maxLength.
    const bool unlimited = letter == QLatin1Char('M') && row.control == &PageFields::actors;
    p.*row.control =
      TextField(group, named("txt", row.field), row.text, QRect(290, top, 290, 22), unlimited ? 0 : limit);
    top += 24;
  }
  Caption(group, named("lbl", "PlotTxt"), Loc::kMetaPlot(), 182, top + 1);
  // The plot always ends at 351, so on the movie page it is taller: its common rows start at 68
  // and the plot gets 162 pixels.
  p.plot = PlotArea(group, named("txt", "Plot"), Loc::kMetaPlot(), QRect(290, top + 1, 290, 351 - (top + 1)));
}

void frmEditMetaData::CreateMoviePage()
{
  QGroupBox *gbMovie = CreatePage(QStringLiteral("gbMovie"), kMoviePage);
  m_movie.title = TextField(gbMovie, QStringLiteral("txtMMovieTitle"), Loc::kGenTitleMovie(),
                            QRect(290, 44, 290, 22), MetaFieldRules::kTextLimit);
  Caption(gbMovie, QStringLiteral("lblMTitleTxt"), Loc::kGenTitleMovie(), 182, 45);
  // The movie page has only its title above the common rows. The episode page adds the episode
  // title and the season row, so its rows start two rows lower, at 116.
  CreateCommonRows(gbMovie, QLatin1Char('M'), 68, m_movie);
}

void frmEditMetaData::CreateEpisodePage()
{
  QGroupBox *gbEpisode = CreatePage(QStringLiteral("gbEpisode"), kEpisodePage);
  m_episode.title = TextField(gbEpisode, QStringLiteral("txtEShowTitle"), Loc::kGenTitleShow(),
                              QRect(290, 44, 290, 22), MetaFieldRules::kTextLimit);
  Caption(gbEpisode, QStringLiteral("lblETitleTxt"), Loc::kGenTitleShow(), 182, 45);
  m_txtEEpisodeTitle = TextField(gbEpisode, QStringLiteral("txtEEpisodeTitle"), Loc::kGenTitleEpisode(),
                                 QRect(290, 68, 290, 22), MetaFieldRules::kTextLimit);
  Caption(gbEpisode, QStringLiteral("lblEEpisodeTitleTxt"), Loc::kGenTitleEpisode(), 182, 69);
  Caption(gbEpisode, QStringLiteral("lblESeasonTxt"), Loc::kMetaSeason(), 182, 93);
  m_txtESeason = TextField(gbEpisode, QStringLiteral("txtESeason"), Loc::kMetaSeason(), QRect(290, 92, 28, 22), 0);
  Caption(gbEpisode, QStringLiteral("lblEEpisodeTxt"), Loc::kMetaEpisode(), 325, 93, 66);
  m_txtEEpisode = TextField(gbEpisode, QStringLiteral("txtEEpisode"), Loc::kMetaEpisode(), QRect(399, 92, 34, 22), 0);
  CreateCommonRows(gbEpisode, QLatin1Char('E'), 116, m_episode);
  digitsOnly(m_txtESeason, 2);
  // keepRule listens to textChanged, so SeasonRule also applies to a season set by WriteFields,
  // not only to one that is typed.
  keepRule(m_txtESeason, &MetaFieldRules::SeasonRule);
  digitsOnly(m_txtEEpisode, 3);
}

void frmEditMetaData::SetUpDateFields()
{
  // The year list depends on today's year, so it is built once here and shared by both pages.
  const QStringList years = MetaFieldRules::YearRows(MetaParser::fnToday().year());
  for (const PageFields *page : {&m_episode, &m_movie}) {
    digitsOnly(page->day, 2);
    keepRule(page->day, &MetaFieldRules::DayRule);
    page->month->addItems(MetaFieldRules::MonthRows());
    page->year->addItems(years);
    // Loading the record chooses the rows.
    page->month->setCurrentIndex(-1);
    // Adding items to an empty QComboBox selects row 0. Setting the index to -1 undoes that, so a
    // record without a month or year shows an empty popup.
    page->year->setCurrentIndex(-1);
  }
}

void frmEditMetaData::CreateButtons()
{
  m_rbTVEpisode = new QRadioButton(m_cvsBackGround);
  m_rbTVEpisode->setObjectName(QStringLiteral("rbTVEpisode"));
  m_rbTVEpisode->setAccessibleName(Loc::kMetaTVEpisode());
  Place(m_rbTVEpisode, 176, 14, 200, 20);
  m_rbMovie = new QRadioButton(m_cvsBackGround);
  m_rbMovie->setObjectName(QStringLiteral("rbMovie"));
  m_rbMovie->setAccessibleName(Loc::kMetaMovieOrTvShow());
  Place(m_rbMovie, 384, 14, 200, 20);
  // The captions lie over their buttons and let the clicks through to them.
  const auto radioCaption = [this](QRadioButton *button, const QString &name, const QString &text, int left,
                                   int top) {
    auto *label = new QLabel(text, button);
    label->setObjectName(name);
    label->setFont(KxFonts::System());
    // The caption is a child of its radio button, so it is also clipped to the button's area.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(label, left, top, 180, 20);
    m_captions << label;
  };
  radioCaption(m_rbMovie, QStringLiteral("rbMovieTxt"), Loc::kMetaMovieOrTvShow(), 405, 13);
  radioCaption(m_rbTVEpisode, QStringLiteral("rbTVEpisodeTxt"), Loc::kMetaTVEpisode(), 196, 14);
  // The button is checked before the toggled handlers are connected, so no handler runs here. The
  // episode page is already current.
  m_rbTVEpisode->setChecked(true);
  // Each its own Tab stop, as the window's tab order lists them.
  RadioStops::Bind({m_rbTVEpisode, m_rbMovie});
  // Both buttons report each switch. The button being turned off sends false and is ignored, so
  // the page changes only once.
  connect(m_rbTVEpisode, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      m_pnlMain->setCurrentIndex(kEpisodePage);
  });
  connect(m_rbMovie, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      m_pnlMain->setCurrentIndex(kMoviePage);
  });

  // The buttons sit at 365, below the plot's fixed bottom at 351.
  m_btnReload = Button(QStringLiteral("btnReload"), Loc::kGenReload(), QRect(176, 365, 120, 20));
  m_btnCancel = Button(QStringLiteral("btnCancel"), Loc::kGenCancel(), QRect(321, 365, 120, 20));
  m_btnOK = Button(QStringLiteral("btnOK"), Loc::kGenOK(), QRect(466, 365, 120, 20));
  // Together with autoDefault off on every button, Return in any field presses OK.
  m_btnOK->setDefault(true);
  connect(m_btnReload, &QPushButton::clicked, this, &frmEditMetaData::btnReload_Action);
  connect(m_btnCancel, &QPushButton::clicked, this, &frmEditMetaData::btnCancel_Action);
  connect(m_btnOK, &QPushButton::clicked, this, &frmEditMetaData::btnOK_Action);
}

void frmEditMetaData::SetTabOrder()
{
  // One chain serves both pages. Qt's Tab skips controls that are not visible, so the hidden
  // page's fields are passed over. The episode-only fields come first, and the movie title is
  // placed before the movie page's date.
  QList<QWidget *> order{m_rbTVEpisode, m_rbMovie, m_episode.title, m_txtEEpisodeTitle, m_txtESeason, m_txtEEpisode};
  for (const PageFields *page : {&m_episode, &m_movie}) {
    if (page == &m_movie)
      order << page->title;
    order << page->day << page->month << page->year << page->genre << page->actors << page->directors
          << page->writers << page->plot;
  }
  order << m_btnReload << m_btnCancel << m_btnOK;
  // Each control is linked to the next, from the first radio button to OK.
  for (qsizetype i = 1; i < order.size(); ++i)
    setTabOrder(order[i - 1], order[i]);
}

void frmEditMetaData::SetColors()
{
  // The captions get a black text color whatever the system appearance is, matching the
  // white-and-black fields from paintAsField.
  for (QLabel *label : std::as_const(m_captions)) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
  }
}

// ---- painting ------------------------------------------------------------------

void frmEditMetaData::cvsBackGround_Paint(QPainter &g) const
{
  // The border is drawn only when the host asks for it.
  if (!m_host->ShowBorder())
    return;
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setPen(m_host->BorderColor());
  // With a 1-pixel pen, the rectangle reaches one pixel past its width. Subtracting 1 keeps the
  // right and bottom edges inside the canvas: for a 588×388 canvas the border runs from (0,0) to
  // (587,387).
  g.drawRect(0, 0, m_cvsBackGround->width() - 1, m_cvsBackGround->height() - 1);
}

QImage frmEditMetaData::CoverPicture() const
{
  const QImage poster = m_host->CurrentPosterImage();
  // The placeholder stands in whenever the host has no poster. The paint handler dims it through
  // kPlaceholderOpacity.
  return poster.isNull() ? Pictures::pCoverArtPlaceHolder() : poster;
}

void frmEditMetaData::cvsCoverArtThumb_Paint(QPainter &g) const
{
  const QImage picture = CoverPicture();
  // A zero width would make the scale below divide by zero.
  if (picture.isNull() || picture.width() <= 0)
    return;
  if (m_host->CurrentPosterImage().isNull())
    g.setOpacity(kPlaceholderOpacity);
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  const double width = m_cvsCoverArtThumb->width();
  // The height keeps the picture's proportions at the thumbnail's width. Example: a 300×450
  // picture in a 150-wide thumbnail gives a ratio of 2.0, so it is drawn 225 high.
  g.drawImage(QRectF(0, 0, width, picture.height() / (picture.width() / width)), picture);
}

// The cover keeps the picture's proportions at its width, and the Change
// button follows 8 pixels below it. Done here rather than while painting,
// so that painting never moves a control.
void frmEditMetaData::PlaceCover()
{
  const QImage picture = CoverPicture();
  const int height = picture.isNull() || picture.width() <= 0
                       ? m_cvsCoverArtThumb->height()
                       : int(picture.height() / (picture.width() / double(kCoverWidth)));
  Place(m_cvsCoverArtThumb, 14, 14, kCoverWidth, height);
  // The Change button's top follows the cover's bottom: 14 + height + 8.
  Place(m_btnChangeArtwork, 14, 14 + height + 8, kCoverWidth, 20);
}

// ---- the fields --------------------------------------------------------------------

// In the order loading fills the controls: the kind, the titles and numbers,
// the date (days, months, years), then the texts, each episode field before
// its movie field. A year the list does not hold leaves the popup's row as it
// was.
void frmEditMetaData::WriteFields(const MetaEditValues &values)
{
  // The page is set directly as well as through the radio button. setChecked on a button that is
  // already checked sends no toggled signal, so the handler alone would not be enough.
  m_pnlMain->setCurrentIndex(values.bEpisode ? kEpisodePage : kMoviePage);
  (values.bEpisode ? m_rbTVEpisode : m_rbMovie)->setChecked(true);
  const std::pair<PageFields *, const MetaEditPage *> pages[] = {{&m_episode, &values.episode},
                                                                  {&m_movie, &values.movie}};
  for (auto [fields, page] : pages)
    fields->title->setText(page->sTitle);
  m_txtEEpisodeTitle->setText(values.sEpisodeTitle);
  m_txtESeason->setText(values.sSeason);
  m_txtEEpisode->setText(values.sEpisode);
  for (auto [fields, page] : pages)
    fields->day->setText(page->sReleasedDD);
  for (auto [fields, page] : pages)
    fields->month->setCurrentIndex(page->iReleasedMM);
  for (auto [fields, page] : pages)
    MethodsExtends::popSelectByText(fields->year, page->sReleasedYY);
  // Pairs of a control slot and a value member, so that one nested loop fills each text, the
  // episode page before the movie page.
  const std::pair<QLineEdit *PageFields::*, QString MetaEditPage::*> texts[] = {
    {&PageFields::genre, &MetaEditPage::sGenre},
    {&PageFields::actors, &MetaEditPage::sActors},
    {&PageFields::directors, &MetaEditPage::sDirector},
    {&PageFields::writers, &MetaEditPage::sWriter}};
  for (auto [field, text] : texts) {
    for (auto [fields, page] : pages)
      (fields->*field)->setText(page->*text);
  }
  for (auto [fields, page] : pages)
    fields->plot->setPlainText(page->sPlot);
}

MetaEditValues frmEditMetaData::ReadFields() const
{
  MetaEditValues values;
  // The kind comes from the radio button. Both pages are read whichever kind is chosen, so the
  // values of the hidden page come back too.
  values.bEpisode = m_rbTVEpisode->isChecked();
  values.sEpisodeTitle = m_txtEEpisodeTitle->text();
  values.sSeason = m_txtESeason->text();
  values.sEpisode = m_txtEEpisode->text();
  for (auto [fields, page] : {std::pair{&m_episode, &values.episode}, std::pair{&m_movie, &values.movie}}) {
    page->sTitle = fields->title->text();
    page->sReleasedDD = fields->day->text();
    // The index is -1 when no month is chosen, the same value that WriteFields takes for an empty
    // month.
    page->iReleasedMM = fields->month->currentIndex();
    page->sReleasedYY = fields->year->currentText();
    page->sGenre = fields->genre->text();
    page->sActors = fields->actors->text();
    page->sDirector = fields->directors->text();
    page->sWriter = fields->writers->text();
    page->sPlot = fields->plot->toPlainText();
  }
  return values;
}

// ---- loading and saving --------------------------------------------------------------

void frmEditMetaData::LoadMetaData()
{
  SetColors();
  // The key of the row's record, or an empty key when the host has no selected row. With no record
  // under the key, the fields keep their empty start values.
  m_imdb = m_row ? m_host->RowMetaKey(*m_row) : QString();
  if (const auto record = Globals::dicGlbMetaData.value(m_imdb)) {
    m_loadedFrom = *record;
    // The record as it was at load time is kept whole, beside the field values, for SaveMetaData.
    WriteFields(MetaEditForm::Load(*record, MetaParser::fnToday()));
  }
  // What the fields show now is what the user has not changed.
  m_loaded = ReadFields();
}

void frmEditMetaData::SaveMetaData(bool bKeepCopy)
{
  const auto copy = Globals::dicGlbMetaData.value(m_imdb);
  // The copy is changed in place under m_imdb. MetaEditForm::Save receives the current fields
  // together with the values and the record as they were at load time.
  if (copy)
    MetaEditForm::Save(*copy, ReadFields(), m_loaded, m_loadedFrom);
  // The key that Cancel puts back on the row.
  const QString sourceKey = m_host->CancelEditImdbID();
  const auto source = Globals::dicGlbMetaData.value(sourceKey);
  // A copy left equal to its source is dropped and the row goes back to the source, unless the
  // caller keeps the copy. The drop path keeps it, because an artwork change for m_imdb follows.
  if (!bKeepCopy && copy && source && MetaEditForm::SameAsSource(*copy, *source)) {
    Globals::dicGlbMetaData.remove(m_imdb);
    if (m_row)
      m_host->SetRowMetaKey(*m_row, sourceKey);
  }
  m_host->UpdMetaData();
  m_host->UpdMetaDetails();
}

// ---- the buttons ----------------------------------------------------------------------

void frmEditMetaData::btnOK_Action()
{
  // The titles are filled in before SaveMetaData, so the saved record gets the untitled name.
  m_host->SetEditWindowIsActive(false);
  // Only OK names an untitled record, on both pages; the save of a dropped
  // picture keeps the titles as they stand.
  for (QLineEdit *title : {m_episode.title, m_movie.title}) {
    if (title->text().isEmpty())
      title->setText(Loc::kWinUntitled());
  }
  SaveMetaData(false);
  Finish();
}

void frmEditMetaData::btnCancel_Action()
{
  // Cancel removes the copy under m_imdb and moves the row back to the key it had before the edit,
  // without saving any field.
  Globals::dicGlbMetaData.remove(m_imdb);
  if (m_row)
    m_host->SetRowMetaKey(*m_row, m_host->CancelEditImdbID());
  m_host->SetEditWindowIsActive(false);
  m_host->UpdMetaData();
  Finish();
}

void frmEditMetaData::btnReload_Action()
{
  const auto copy = Globals::dicGlbMetaData.value(m_imdb);
  const QString original = copy ? copy->sImdbID_Original : QString();
  // A copy of a title without an IMDb id cannot be asked for again: the
  // edit then ends as after a reload, with the row left on the copy.
  if (!original.isEmpty() && original != QLatin1String("0000000")) {
    m_imdb = original;
    if (m_row)
      m_host->SetRowMetaKey(*m_row, m_imdb);
    if (const auto title = Globals::dicGlbMetaData.value(m_imdb)) {
      // The poster is removed before the record, because PosterOf needs the record to find it.
      // Both are gone when ShellLaunchMeta asks for the title again.
      Globals::dicGlbCoverArt.remove(MetaParser::PosterOf(*title));
      Globals::dicGlbMetaData.remove(m_imdb);
    }
    m_host->ShellLaunchMeta(m_imdb);
  }
  m_host->SetEditWindowIsActive(false);
  m_host->UpdMetaData();
  Finish();
}

// ---- the cover --------------------------------------------------------------------------

void frmEditMetaData::btnChangeArtwork_Action()
{
  const QString last = Globals::sGlbLastOpenPath;
  // The last folder used if it still exists, else the home folder.
  const QString folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
  const QString filter = QStringLiteral("%1 (%2)").arg(
    Loc::kMetaCoverArt(), FileTypeRegistry::Patterns(DropTypes::Jpeg() + DropTypes::Png()).join(QLatin1Char(' ')));
  // When fnChoosePicture is set, it takes the place of the system's open dialog.
  const QString file = fnChoosePicture ? fnChoosePicture(this, folder, filter)
                                       : QFileDialog::getOpenFileName(this, QString(), folder, filter);
  if (file.isEmpty())
    return;
  // The picture's folder becomes the next starting folder, stored with native separators.
  Globals::sGlbLastOpenPath = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
  ChangeArtwork(file);
}

void frmEditMetaData::ChangeArtwork(const QString &path)
{
  // The artwork is changed for the edit copy's key, m_imdb.
  MetaArtwork::Change(m_imdb, path);
}

// The cover takes drops of the registered file types (subtitles, folders,
// videos and pictures); the change itself takes only a JPEG or PNG.
void frmEditMetaData::cvsCoverArtThumb_DropObject(const QStringList &files)
{
  const bool accepted = std::any_of(files.begin(), files.end(), [](const QString &file) {
    return FileTypeRegistry::Accepts(DropTypes::All(), file);
  });
  if (!accepted)
    return;
  // The fields are saved first, and the copy is kept even when it equals its source, so the
  // artwork change has a record under m_imdb to apply to.
  SaveMetaData(true);
  if (!files.isEmpty())
    ChangeArtwork(files.first());
}
