// The IMDb title-suggestion client of a title field: which typed texts ask
// for suggestions, the request (a JSONP document per suggestion key), and
// the answer read into rows of title and id. The Search page, the Upload
// details pane and the Add-to-TV details pane each own one and keep their
// own reactions to the rows (the list, the id field, the metadata queue).
//
//   TitleSuggestions client;
//   connect(&client, &TitleSuggestions::Suggested, pane, &Pane::ShowSuggestions);
//   client.Consider(field->text(), selectedTitle, focusAllows);
//
// Only the answer to the newest request gives rows: an older one arriving
// late would put a stale title into the id field. Every answer still counts
// for the refused stem (a 403 sets it, any other answer empties it).
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class TitleSuggestions : public QObject
{
  Q_OBJECT
public:
  struct Suggestion
  {
    QString sTitle;  // "l"
    QString sImdb;   // the digits of "id"
  };

  explicit TitleSuggestions(QObject *parent = nullptr);

  // The typed text in lower case with everything but a-z, 0-9 and "-" dropped.
  static QString Key(const QString &text);
  // The document of a key on the suggestion site: /suggests/<first>/<key>.json.
  static QUrl Address(const QString &key);
  // The rows of a JSONP body: none (nullopt) when the body is not a JSON
  // object in its callback or has no array "d"; otherwise the elements of
  // kind "feature" or "TV Series" whose "id" is "tt" and digits.
  static std::optional<QList<Suggestion>> ParseAnswer(const QByteArray &body);

  // Asks for the suggestions of the typed text, when the rules allow:
  // not empty, not ending in a blank, not the selected suggestion's title,
  // not the last text considered (ignoring case; remembered here), a key
  // left, the focus on the title field or nowhere (focusAllows), and the
  // address not under the refused stem. True when a request went out.
  bool Consider(const QString &text, const QString &selectedTitle, bool focusAllows);
  // The plainer rules of the Upload details: every typed text not ending in
  // a blank whose key is left, the focus allowing and the address not under
  // the refused stem, is asked for, also when it was asked just before.
  bool Ask(const QString &text, bool focusAllows);

  // When set, an answer of the newest request that lists at most one title
  // also sets the refused stem: a longer key beginning so finds no more.
  bool bStemOnFewRows = false;

  QString RefusedStem() const { return m_refusedStem; }
  QString LastSearch() const { return m_lastSearch; }
  // Forgets the last text considered, so that it may be asked again.
  void ForgetLastSearch() { m_lastSearch.clear(); }

  // Handles the answer to the request with that serial number (the fetch
  // calls it; tests call it directly).
  void Receive(quint64 serial, const QUrl &url, int status, const QByteArray &body);

  // Sends a request; by default a web fetch whose answer comes to Receive.
  // Tests replace it to hold the answers.
  std::function<void(quint64 serial, const QUrl &url)> fnSend;
  // Whether the pane's title field is empty now: its answers are then dropped.
  std::function<bool()> fnFieldEmpty;

signals:
  // The rows of the newest request's answer (possibly none).
  void Suggested(const QList<TitleSuggestions::Suggestion> &rows);

private:
  void Fetch(quint64 serial, const QUrl &url);
  // Sends the key's request unless the focus or the refused stem forbids.
  bool Send(const QString &key, bool focusAllows);
  static QString StemOf(const QUrl &url);

  QString m_refusedStem;
  QString m_lastSearch;
  quint64 m_newest = 0;
};
