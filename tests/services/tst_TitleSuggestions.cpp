// The title-suggestion client: which typed texts ask for suggestions (one
// table of typing and answers), and how an answer is read.
#include "common/TestMain.h"

#include "services/TitleSuggestions.h"

namespace {

// A client whose requests are held: the test answers them in any order.
struct HeldClient
{
  // The client under test. Its fnSend and fnFieldEmpty hooks are replaced in the constructor, so
  // no request leaves the process.
  TitleSuggestions client;
  // Holds each request as sent, serial and address, in send order. The n in an answer step is an
  // index into this list.
  QList<QPair<quint64, QUrl>> sent;
  // Holds the rows of each Suggested signal, one entry per signal, so its size counts the answers
  // shown.
  QList<QList<TitleSuggestions::Suggestion>> shown;
  // Holds what fnFieldEmpty checks when an answer arrives. Steps set it before each call; clearing
  // it makes a later answer find the field empty.
  QString fieldText;

  // Sent requests are only recorded, never fetched, and each Suggested emission is appended to
  // shown. The hooks capture this, so they act on this HeldClient's own fields.
  HeldClient()
  {
    client.fnSend = [this](quint64 serial, const QUrl &url) { sent << qMakePair(serial, url); };
    client.fnFieldEmpty = [this] { return fieldText.isEmpty(); };
    QObject::connect(&client, &TitleSuggestions::Suggested,
                     [this](const QList<TitleSuggestions::Suggestion> &rows) { shown << rows; });
  }

  QStringList sentPaths() const
  {
    QStringList paths;
    for (const auto &request : sent)
      paths << request.second.path();
    return paths;
  }

  // Feeds the request's own serial and address back with the status and body, so the client can
  // match the answer to what it sent. request must index a request already in sent.
  void answer(int request, int status, const QByteArray &body)
  {
    client.Receive(sent.at(request).first, sent.at(request).second, status, body);
  }
};

// One title with a "TV Series" kind inside a callback wrapper. requestRules passes it with every
// status, so the status alone decides what follows.
const QByteArray kOneTitle = R"(imdb$north({"v":1,"d":[{"l":"Northwind Station","id":"tt0900200","q":"TV Series"}]}))";

} // namespace

class TestTitleSuggestions : public QObject
{
  Q_OBJECT

private slots:
  // Steps: "type <text>" types the whole text into the field (with the
  // focus there), "away <text>" types it while another control has the
  // focus, "select <title>" marks a suggestion as the selected row,
  // "403 <n>" / "200 <n>" / "404 <n>" answer the n-th request sent.
  void requestRules_data()
  {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("stem");
    const QString refused = QStringLiteral("http://127.0.0.1:9/suggests/q/qqqz");
    // Keys are lower case with blanks dropped: "Spider-Man 2" gives "spider-man2", filed under its
    // first character "s".
    QTest::newRow("one request per new key")
      << QStringList{"type S", "type Sp", "type Spider-Man 2"}
      << QStringList{"/suggests/s/s.json", "/suggests/s/sp.json", "/suggests/s/spider-man2.json"} << QString();
    QTest::newRow("text ending in a blank") << QStringList{"type North", "type North "}
                                            << QStringList{"/suggests/n/north.json"} << QString();
    QTest::newRow("same text ignoring case") << QStringList{"type abc", "type Abc"}
                                             << QStringList{"/suggests/a/abc.json"} << QString();
    QTest::newRow("punctuation only") << QStringList{"type !!!"} << QStringList() << QString();
    // "Amélie" loses its accented letter and becomes "amlie". "!!!" in the row above keeps no
    // character, so it asks nothing.
    QTest::newRow("accented letters dropped") << QStringList{"type Amélie"} << QStringList{"/suggests/a/amlie.json"}
                                              << QString();
    QTest::newRow("a digit first") << QStringList{"type 2001"} << QStringList{"/suggests/2/2001.json"} << QString();
    QTest::newRow("the selected suggestion's title")
      << QStringList{"select Northwind Station", "type northwind station"} << QStringList() << QString();
    QTest::newRow("focus elsewhere") << QStringList{"away North"} << QStringList() << QString();
    // Trace: "qqqz" is refused with 403 and becomes the stem. "qqqzx" begins with it and "qqqz"
    // equals it, so neither is sent again.
    QTest::newRow("a 403 stem holds its longer keys and itself")
      << QStringList{"type qqqz", "403 0", "type qqqzx", "type qqqz"} << QStringList{"/suggests/q/qqqz.json"}
      << refused;
    // "qqq" is shorter than the stem, so it is sent. Its 200 answer clears the stem, and "qqqz" is
    // asked a second time.
    QTest::newRow("a shorter key is asked and its answer releases the stem")
      << QStringList{"type qqqz", "403 0", "type qqq", "200 1", "type qqqz"}
      << QStringList{"/suggests/q/qqqz.json", "/suggests/q/qqq.json", "/suggests/q/qqqz.json"} << QString();
    QTest::newRow("another failure releases the stem too")
      << QStringList{"type qqqz", "403 0", "type qqq", "404 1"}
      << QStringList{"/suggests/q/qqqz.json", "/suggests/q/qqq.json"} << QString();
  }

  void requestRules()
  {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, paths);
    QFETCH(QString, stem);
    HeldClient held;
    QString selected;
    for (const QString &step : steps) {
      // verb is the text before the first blank, and section(' ', 1) keeps everything after it,
      // trailing blank included. So "type North " passes "North ", and "select" takes a title that
      // contains blanks.
      const QString verb = step.section(QLatin1Char(' '), 0, 0);
      const QString rest = step.section(QLatin1Char(' '), 1);
      if (verb == QLatin1String("type") || verb == QLatin1String("away")) {
        held.fieldText = rest;
        // The third argument says whether the field has the focus: true for "type", false for
        // "away".
        held.client.Consider(rest, selected, verb == QLatin1String("type"));
      } else if (verb == QLatin1String("select")) {
        selected = rest;
      } else {
        held.answer(rest.toInt(), verb.toInt(), kOneTitle);
      }
    }
    QCOMPARE(held.sentPaths(), paths);
    QCOMPARE(held.client.RefusedStem(), stem);
  }

  // The Upload details' rules (Ask, and a stem from an answer of at most
  // one title). Steps: "type <text>", "away <text>" (the focus elsewhere),
  // "403 <n>" or "<k>rows <n>" (answer the n-th request with k titles).
  void askRules_data()
  {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("stemPath");
    QTest::addColumn<int>("shown");
    // Unlike Consider, which sends "abc" once for "abc" then "Abc", Ask sends a key it already
    // sent: "matrix" then "Matrix" give the same path twice.
    QTest::newRow("the same key again is asked again")
      << QStringList{"type matrix", "type Matrix", "type The Matrix"}
      << QStringList{"/suggests/m/matrix.json", "/suggests/m/matrix.json", "/suggests/t/thematrix.json"} << QString()
      << 0;
    QTest::newRow("a blank at the end waits for the next letter")
      << QStringList{"type The ", "type The M"} << QStringList{"/suggests/t/them.json"} << QString() << 0;
    QTest::newRow("a hyphen first") << QStringList{"type -abc"} << QStringList{"/suggests/-/-abc.json"} << QString()
                                    << 0;
    QTest::newRow("no key left, or the focus elsewhere") << QStringList{"type ?!", "away North"} << QStringList()
                                                         << QString() << 0;
    // One title answering "north" sets the stem "/suggests/n/north". "northw" begins with it and
    // is not sent, while the shorter "nort" is sent.
    QTest::newRow("one title stops the longer keys that begin so")
      << QStringList{"type north", "1rows 0", "type northw", "type nort"}
      << QStringList{"/suggests/n/north.json", "/suggests/n/nort.json"} << QStringLiteral("/suggests/n/north") << 1;
    QTest::newRow("no title stops them too")
      << QStringList{"type zz", "0rows 0", "type zzz"} << QStringList{"/suggests/z/zz.json"}
      << QStringLiteral("/suggests/z/zz") << 1;
    QTest::newRow("two titles stop nothing")
      << QStringList{"type no", "2rows 0", "type nor"} << QStringList{"/suggests/n/no.json", "/suggests/n/nor.json"}
      << QString() << 1;
    // Trace: the 403 on "xq" stops both "xqz" and "xq". "xa" goes out as request 1, and its
    // two-title answer clears the stem, so "xqz" is then sent.
    QTest::newRow("a 403 stops its key and longer ones until another answer")
      << QStringList{"type xq", "403 0", "type xqz", "type xq", "type xa", "2rows 1", "type xqz"}
      << QStringList{"/suggests/x/xq.json", "/suggests/x/xa.json", "/suggests/x/xqz.json"} << QString() << 1;
    // The stem matches the start of the address, not of the key. "b-ab" files under "/suggests/b/"
    // and is sent, while "abc" gives "/suggests/a/abc" and is stopped.
    QTest::newRow("the stem stops addresses that begin with it, not others")
      << QStringList{"type ab", "1rows 0", "type b-ab", "type abc"}
      << QStringList{"/suggests/a/ab.json", "/suggests/b/b-ab.json"} << QStringLiteral("/suggests/a/ab") << 1;
    // "mat" is request 1, and its answer is shown. The older "ma" answer, arriving after it, is
    // dropped and leaves no stem, although it holds one title.
    QTest::newRow("a late answer neither shows nor sets the stem")
      << QStringList{"type ma", "type mat", "2rows 1", "1rows 0"}
      << QStringList{"/suggests/m/ma.json", "/suggests/m/mat.json"} << QString() << 1;
  }

  void askRules()
  {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, paths);
    QFETCH(QString, stemPath);
    QFETCH(int, shown);
    // Indexed by the digit before "rows": 0 gives an empty d, 1 gives kOneTitle, 2 gives two
    // titles. For example, "1rows" picks answers[1] through verb.left(1).
    const QByteArray answers[] = {
      "c({\"d\":[]})", kOneTitle,
      R"(c({"d":[{"l":"A","id":"tt0000001","q":"feature"},{"l":"B","id":"tt0000002","q":"feature"}]}))"};
    HeldClient held;
    held.client.bStemOnFewRows = true;
    for (const QString &step : steps) {
      const QString verb = step.section(QLatin1Char(' '), 0, 0);
      const QString rest = step.section(QLatin1Char(' '), 1);
      if (verb == QLatin1String("type") || verb == QLatin1String("away")) {
        held.fieldText = rest;
        held.client.Ask(rest, verb == QLatin1String("type"));
      } else if (verb == QLatin1String("403")) {
        held.answer(rest.toInt(), 403, QByteArray());
      } else {
        held.answer(rest.toInt(), 200, answers[verb.left(1).toInt()]);
      }
    }
    QCOMPARE(held.sentPaths(), paths);
    const QString stem = held.client.RefusedStem();
    // RefusedStem is a full address, so only its path is compared. An empty stem maps to a null
    // QString to match the empty column.
    QCOMPARE(stem.isEmpty() ? QString() : QUrl(stem).path(), stemPath);
    QCOMPARE(held.shown.size(), shown);
  }

  void lateAnswerIsNotApplied()
  {
    HeldClient held;
    held.fieldText = QStringLiteral("Nor");
    held.client.Consider(held.fieldText, QString(), true);
    held.fieldText = QStringLiteral("North");
    held.client.Consider(held.fieldText, QString(), true);
    held.answer(1, 200, kOneTitle);
    QCOMPARE(held.shown.size(), 1);
    // The older text's answer comes last: it would put a stale title first.
    held.answer(0, 200, R"(x({"d":[{"l":"Norma","id":"tt0000001","q":"feature"}]}))");
    QCOMPARE(held.shown.size(), 1);
    QCOMPARE(held.shown.first().first().sTitle, QStringLiteral("Northwind Station"));
  }

  void emptiedFieldDropsTheAnswer()
  {
    HeldClient held;
    held.fieldText = QStringLiteral("North");
    held.client.Consider(held.fieldText, QString(), true);
    held.fieldText.clear();
    // fieldText was cleared, so fnFieldEmpty reports an empty field when the answer arrives, and
    // nothing is shown.
    held.answer(0, 200, kOneTitle);
    QVERIFY(held.shown.isEmpty());
  }

  void answers_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("read");
    // Each row is written as its title, '=' and the id's digits after "tt", which sImdb holds.
    QTest::addColumn<QStringList>("rows");  // "title=digits"
    QTest::newRow("callback around an object") << kOneTitle << true << QStringList{"Northwind Station=0900200"};
    // Kinds compare without regard to case: "FEATURE" and "tv series" stay, while "video" and a
    // missing kind are dropped.
    QTest::newRow("kinds") << QByteArray(R"(c({"d":[{"l":"A","id":"tt1","q":"FEATURE"},{"l":"B","id":"tt2","q":"video"},)"
                                         R"({"l":"C","id":"tt3"},{"l":"D","id":"tt4","q":"tv series"}]}))")
                           << true << QStringList{"A=1", "D=4"};
    // An id that is not "tt" followed by digits drops the whole row.
    QTest::newRow("ids that are not tt and digits")
      << QByteArray(R"(c({"d":[{"l":"B","id":"nm123","q":"feature"},)"
                    R"({"l":"D","id":"tt12x","q":"feature"}]}))")
      << true << QStringList();
    QTest::newRow("no id, or tt alone: listed with an empty tag")
      << QByteArray(R"(c({"d":[{"l":"A","q":"feature"},{"l":"E","id":"","q":"TV Series"},)"
                    R"({"l":"C","id":"tt","q":"feature"},{"l":"F","id":"tt6","q":"feature"}]}))")
      << true << QStringList{"A=", "E=", "C=", "F=6"};
    // An empty d reads as an answer with no rows. The next three bodies do not read at all and
    // give no value.
    QTest::newRow("empty d") << QByteArray("c({\"d\":[]})") << true << QStringList();
    QTest::newRow("not JSONP") << QByteArray("<html>busy</html>") << false << QStringList();
    QTest::newRow("no d") << QByteArray("c({\"v\":1})") << false << QStringList();
    QTest::newRow("d not an array") << QByteArray("c({\"d\":{\"l\":\"A\"}})") << false << QStringList();
    QTest::newRow("elements not objects") << QByteArray("c({\"d\":[1,\"tt1\",null]})") << true << QStringList();
    // The lone byte that is not UTF-8 becomes U+FFFD in the title.
    QTest::newRow("not UTF-8") << QByteArray("c({\"d\":[{\"l\":\"Am\xe9lie\",\"id\":\"tt5\",\"q\":\"feature\"}]})")
                               << true << QStringList{QStringLiteral("Am\uFFFDlie=5")};
    QByteArray large = "c({\"d\":[";
    for (int i = 0; i < 20000; ++i)
      large += "{\"l\":\"T\",\"id\":\"tt1\",\"q\":\"x\"},";
    large += "{\"l\":\"Last\",\"id\":\"tt7\",\"q\":\"feature\"}]})";
    QTest::newRow("large") << large << true << QStringList{"Last=7"};
  }

  void answers()
  {
    QFETCH(QByteArray, body);
    QFETCH(bool, read);
    QFETCH(QStringList, rows);
    const auto parsed = TitleSuggestions::ParseAnswer(body);
    QCOMPARE(parsed.has_value(), read);
    QStringList got;
    // value_or turns an unread answer into no rows, so the rows column stays empty for those
    // cases.
    for (const auto &row : parsed.value_or(QList<TitleSuggestions::Suggestion>()))
      got << row.sTitle + QLatin1Char('=') + row.sImdb;
    QCOMPARE(got, rows);
  }
};

QUOR_TEST_MAIN(TestTitleSuggestions)
#include "tst_TitleSuggestions.moc"
