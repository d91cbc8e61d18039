// The Upload details pane's handlers: the language, the hearing-impaired
// flag and the comment written into the selected item; the links of the
// subtitle, the video and the IMDb id; the video dialog and its
// "tryupload"; the IMDb id field; the title search and its suggestions.
#include "upload/cntUploadDetails.h"

#include "upload/UploadDetailsRules.h"
#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"

#include "controls/Canvas.h"
#include "controls/FocusMoves.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "controls/MethodsExtends.h"
#include "controls/MethodsToolsWidgets.h"
#include "title/SuggestionListModel.h"
#include "helpers/HelperAnswer.h"
#include "i18n/LangCatalogue.h"
#include "i18n/Loc.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/Globals.h"
#include "state/records/structLanguages.h"
#include "state/records/structUpload.h"
#include "title/SubtitleDetailsPane.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <limits>

bool cntUploadDetails::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseButtonPress) {
    const auto *press = static_cast<QMouseEvent *>(event);
    m_bContextualPress = DesktopOpen::IsContextualClick(*press);
  } else if (watched == m_txtIMDbSearch && FocusMoves::IsMovedHere(event)) {
    txtIMDbSearch_GotFocus();
  } else if (watched == m_txtIMDbSearch && event->type() == QEvent::KeyPress) {
    if (txtIMDbSearch_KeyDown(static_cast<QKeyEvent *>(event)))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

void cntUploadDetails::hideEvent(QHideEvent *event)
{
  m_lbxIMDbSearch->hide();
  QWidget::hideEvent(event);
}

// ---- The subtitle group -----------------------------------------------------------

void cntUploadDetails::popLang_Open()
{
  const QScopedValueRollback<bool> filling(m_bFilling, true);
  LangCatalogue::InitLanguages();
  for (const std::shared_ptr<structLanguages> &lang : std::as_const(Globals::oGlbSupportedLangs))
    m_popLang->addItem(lang->sLangName + QStringLiteral(" - ") + lang->sLangNameNative, lang->sLang639_2);
  m_popLang->setCurrentIndex(-1);
  const auto app = Globals::dicGlbSupportedLangs639_1To639_2.constFind(Globals::sGlbLanguageApp);
  if (app != Globals::dicGlbSupportedLangs639_1To639_2.cend())
    MethodsExtends::popSelectByRowTag(m_popLang, app.value());
  connect(m_popLang, &QComboBox::currentIndexChanged, this, &cntUploadDetails::popLang_Change);
}

void cntUploadDetails::popLang_Change()
{
  if (m_bFilling || m_popLang->currentIndex() < 0)
    return;
  if (const std::shared_ptr<structUpload> item = m_page.SelectedItem())
    item->sSubLang = m_popLang->currentData().toString();
  m_cvsAttLang->update();
}

void cntUploadDetails::cbHI_Action()
{
  if (const std::shared_ptr<structUpload> item = m_page.SelectedItem())
    item->bHI = m_cbHI->isChecked();
  m_page.UpdMetaData();
}

void cntUploadDetails::txtComment_TextChange()
{
  if (m_bFilling)
    return;
  if (const std::shared_ptr<structUpload> item = m_page.SelectedItem())
    item->sUserComment = m_txtComment->text();
}

void cntUploadDetails::lblSubtitle_MouseDown()
{
  SubtitleDetailsPane::OpenOrShowFile(m_lblSubtitle->kxFolderItemTag, m_bContextualPress, true, true);
}

// ---- The video ------------------------------------------------------------------------

void cntUploadDetails::btnSelectVideo_Action()
{
  const int row = m_page.lbxFileDrop()->ListIndex();
  if (!m_page.Rows()->IsRow(row))
    return;
  const QString subtitle = m_page.Rows()->Row(row).sPath;
  const std::shared_ptr<structUpload> item = m_page.Rows()->Row(row).oItem;
  const QString folder = QFileInfo(subtitle).absolutePath();
  const QString filter = MethodsTools::VideoFilter();
  const QString prompt = Loc::kUpldSelectVideoForSubtitle() + QStringLiteral(": \"")
                         + QFileInfo(subtitle).fileName() + QLatin1Char('"');
  const QString video = fnChooseVideo ? fnChooseVideo(folder, filter, prompt)
                                      : QFileDialog::getOpenFileName(window(), prompt, folder, filter);
  if (video.isEmpty())
    return;
  // Answers may have changed the list while the dialog was open: the item
  // is looked up again, and a video gone meanwhile is not sent.
  if (item && QFileInfo::exists(video))
    m_page.ChooseVideo(item, video);
  m_btnSelectVideo->setFocus(Qt::OtherFocusReason);
  m_page.UpdMetaData();
}

void cntUploadDetails::lblVideo_MouseDown()
{
  SubtitleDetailsPane::OpenOrShowFile(m_lblVideo->kxFolderItemTag, m_bContextualPress, true,
                                      Globals::bGlbPlayerForeground);
}

// ---- The IMDb id ------------------------------------------------------------------------

void cntUploadDetails::txtIMDb_TextChange()
{
  if (m_bFilling || !m_txtIMDb->isEnabled())
    return;
  // The id first reported comes back into an emptied field; its own change
  // stores it, and this one goes on with the field as it now reads.
  if (m_txtIMDb->text().isEmpty() && !sImdbOriginal.isEmpty())
    m_txtIMDb->setText(sImdbOriginal);
  m_page.SetSelectedImdb(UploadDetailsRules::StoredImdb(m_txtIMDb->text()));
  m_cvsAttIMDb->update();
  m_page.UpdMetaData();
}

void cntUploadDetails::lblIMDb_MouseDown()
{
  const QString id = m_lblIMDb->kxText();
  if (id == Loc::kGenNotApplicableAbbreviation() || m_bContextualPress)
    return;
  DesktopOpen::OpenWebAddress(WebHosts::ImdbTitleAddress(id));
}

// ---- The title search ---------------------------------------------------------------------

bool cntUploadDetails::FocusAllowsSuggestions() const
{
  const QWidget *focused = window()->focusWidget();
  return !focused || focused == m_txtIMDbSearch;
}

void cntUploadDetails::txtIMDbSearch_TextChange()
{
  const QString text = m_txtIMDbSearch->text();
  if (text.endsWith(QLatin1Char(' ')))
    return;
  if (TitleSuggestions::Key(text).isEmpty()) {
    m_suggestions->Clear();
    ShowSuggestionList(false);
    UpdImdbSearchSelection();
    return;
  }
  if (m_suggestClient->Ask(text, FocusAllowsSuggestions()))
    m_suggestFor = m_page.SelectedItem();
}

void cntUploadDetails::ShowSuggestions(const QList<TitleSuggestions::Suggestion> &rows)
{
  for (const TitleSuggestions::Suggestion &row : rows)
    m_page.QueueMeta(HelperAnswer::ImdbId7(row.sImdb));
  // Every waiting id goes out now, beyond the page's own limit: these are
  // the titles the user is choosing among.
  m_page.LaunchWaitingMeta(std::numeric_limits<int>::max());
  m_page.tmrProcessGetInfo()->start();
  // The titles were asked for one item: once another is shown, its id
  // field is not theirs to fill.
  const std::shared_ptr<structUpload> asked = m_suggestFor.lock();
  if (!asked || asked != m_page.SelectedItem())
    return;
  m_suggestions->SetRows(rows);
  // Emptying the rows drops the selection without a change event.
  lbxIMDbSearch_Change();
}

void cntUploadDetails::UpdImdbSearchSelection()
{
  if (m_suggestions->Count() == 0) {
    m_txtIMDb->setText(sImdbOriginal);
    return;
  }
  if (m_lbxIMDbSearch->ListIndex() < 0) {
    // Selecting raises the change event, which comes back here.
    m_lbxIMDbSearch->SetListIndex(0);
    return;
  }
  m_txtIMDb->setText(m_suggestions->Row(m_lbxIMDbSearch->ListIndex()).sImdb);
}

void cntUploadDetails::ShowSuggestionList(bool show)
{
  if (show)
    PlaceSuggestionList();
  m_lbxIMDbSearch->setVisible(show);
  if (show)
    m_tmrHideLbxImdbSearch->start();
}

void cntUploadDetails::PlaceSuggestionList()
{
  // Directly under the search field, as wide as it, down to the pane's
  // bottom edge; the list scrolls through further titles.
  const QPoint fieldInPane = m_txtIMDbSearch->mapTo(this, QPoint(0, 0));
  const int top = fieldInPane.y() + m_txtIMDbSearch->height();
  const QRect inPane(fieldInPane.x(), top, m_txtIMDbSearch->width(), qMax(0, height() - top));
  const QRect place(m_lbxIMDbSearch->parentWidget()->mapFrom(this, inPane.topLeft()), inPane.size());
  if (m_lbxIMDbSearch->geometry() != place)
    m_lbxIMDbSearch->setGeometry(place);
}

void cntUploadDetails::txtIMDbSearch_GotFocus()
{
  ShowSuggestionList(m_suggestions->Count() > 0);
}

void cntUploadDetails::FocusAtEnd(QLineEdit *field)
{
  field->setFocus(Qt::OtherFocusReason);
  field->setCursorPosition(int(field->text().size()));
}

bool cntUploadDetails::txtIMDbSearch_KeyDown(QKeyEvent *key)
{
  if (key->key() == Qt::Key_Down && m_lbxIMDbSearch->isVisible()) {
    m_lbxIMDbSearch->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (key->key() == Qt::Key_Enter || key->key() == Qt::Key_Return) {
    FocusAtEnd(m_txtIMDb);
    return true;
  }
  return false;
}

void cntUploadDetails::lbxIMDbSearch_Change()
{
  ShowSuggestionList(m_suggestions->Count() > 0);
  UpdImdbSearchSelection();
}

bool cntUploadDetails::lbxIMDbSearch_KeyDown(QKeyEvent *key)
{
  const int row = m_lbxIMDbSearch->ListIndex();
  if (key->key() == Qt::Key_Up && row == 0) {
    FocusAtEnd(m_txtIMDbSearch);
    return false;
  }
  if ((key->key() == Qt::Key_Enter || key->key() == Qt::Key_Return) && row >= 0) {
    FocusAtEnd(m_txtIMDb);
    return true;
  }
  return false;
}

void cntUploadDetails::lbxIMDbSearch_CellClick(int row)
{
  if (m_suggestions->IsRow(row))
    m_lbxIMDbSearch->SetListIndex(row);
  UpdImdbSearchSelection();
  FocusAtEnd(m_txtIMDb);
}

void cntUploadDetails::tmrHideLbxImdbSearch_Action()
{
  // The focus of the pane's window, also while another window is active.
  const QWidget *focused = window()->focusWidget();
  if (!focused || focused == m_txtIMDbSearch || focused == m_lbxIMDbSearch) {
    // The list follows the field when the window is resized.
    if (m_lbxIMDbSearch->isVisible())
      PlaceSuggestionList();
    return;
  }
  m_lbxIMDbSearch->hide();
  m_tmrHideLbxImdbSearch->stop();
}
