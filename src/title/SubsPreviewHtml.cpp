// The reading of a preview page's HTML into text: one pass over the page
// that keeps a stack of the open elements and lays the text out in lines.
#include "title/SubsPreviewHtml.h"

#include "title/SubsPreviewEntities.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <utility>

namespace SubsPreviewHtml {
namespace {

// How an element is laid out.
enum class Display { Inline, Block, Table, None };

// What an element does beyond its display.
enum class Role {
  Plain,
  Division,  // a block that ends its line only when it held elements
  List,      // a list: no line of its own unless it holds text itself
  Table,     // a table: its cells are blocks, it has no line of its own
  Row,       // a table row: no line of its own
  Preformatted,
  Break,     // void: a line break
  Rule,      // void: a line of its own
  Object,    // void: an embedded object, shown as the object replacement character
  Meta,      // void: no content
  Raw        // its content is not markup and not shown
};

struct Element
{
  Display display = Display::Inline;
  Role role = Role::Plain;
  bool bKnown = false;  // one of the elements the layout knows by name

  bool isBlock() const { return display == Display::Block; }
  bool isVoid() const
  {
    return role == Role::Break || role == Role::Rule || role == Role::Object || role == Role::Meta
           || role == Role::Raw;
  }
};

Element elementOf(const QString &name)
{
  static const QHash<QString, Element> elements = [] {
    QHash<QString, Element> built;
    const auto add = [&built](std::initializer_list<const char *> names, Display display, Role role) {
      for (const char *name : names)
        built.insert(QString::fromLatin1(name), Element{display, role, true});
    };
    add({"a", "address", "b", "big", "cite", "code", "dfn", "em", "font", "html", "i", "kbd", "nobr", "s",
         "samp", "small", "span", "strong", "sub", "sup", "tt", "u", "var"},
        Display::Inline, Role::Plain);
    add({"blockquote", "body", "qt", "caption", "center", "dd", "dl", "dt", "h1", "h2", "h3", "h4", "h5", "h6",
         "li", "p", "td", "th"},
        Display::Block, Role::Plain);
    add({"pre"}, Display::Block, Role::Preformatted);
    add({"div"}, Display::Block, Role::Division);
    add({"ul", "ol"}, Display::Block, Role::List);
    add({"table"}, Display::Table, Role::Table);
    add({"tr"}, Display::Table, Role::Row);
    add({"tbody", "thead", "tfoot"}, Display::Table, Role::Plain);
    add({"head", "title"}, Display::None, Role::Plain);
    add({"script", "style"}, Display::None, Role::Raw);
    add({"meta", "link"}, Display::None, Role::Meta);
    add({"br"}, Display::Inline, Role::Break);
    add({"img"}, Display::Inline, Role::Object);
    add({"hr"}, Display::Block, Role::Rule);
    return built;
  }();
  return elements.value(name);
}

bool isNameCharacter(QChar c)
{
  return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

bool isReferenceCharacter(QChar c)
{
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'#';
}

// White space only, as the layout counts it (a line-break tag's break is
// not white space).
bool isBlank(const QString &text)
{
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() && c != QChar::LineSeparator; });
}

// One reading of a page, following the model of a rich-text view: the page
// is a sequence of nodes, each an element or a text node. Text right after
// a start tag belongs to that element; text after an end tag or a void
// element forms a text node of its own. The nodes are laid out in order
// into lines (blocks): a block element begins a line unless the current one
// is still empty, and after block elements have ended, the next node with
// text other than white space begins a line.
class Reader
{
public:
  // The page stands in a division of its own, which an extra end tag of
  // the page may close.
  explicit Reader(QStringView html) : m_html(html)
  {
    startElement(QStringLiteral("div"), elementOf(QStringLiteral("div")));
  }

  QString Read()
  {
    while (m_at < m_html.size()) {
      const QChar c = m_html[m_at];
      if (c == u'<')
        readMarkup();
      else if (c == u'&')
        readReference();
      else
        readText();
    }
    // The page ends with the end tag of the division it stands in.
    endTag(QStringLiteral("div"));
    endNode();
    // A no-break space stays one: it keeps a sign such as "?" on the line
    // of the word before it, and folding joins blanks only.
    for (QChar &c : m_out) {
      if (c == QChar::LineSeparator)
        c = u'\n';
    }
    return m_out;
  }

private:
  // No more elements than this are held open; deeper ones hold no elements
  // of their own, so the reading's memory stays bounded as well.
  static constexpr qsizetype kMaxOpen = 4096;

  struct Open
  {
    QString name;
    Element element;
    quint64 iNode = 0;
    // The depth of the deepest element on the way from the page down to
    // this one (itself included) that is not inline.
    qsizetype iOutOfLine = 0;
    // The index of the innermost open block element, this one or one
    // around it; -1 when there is none.
    qsizetype iBlock = -1;
    bool bHeldElements = false;
  };

  // The node whose text is being read.
  struct Node
  {
    Element element;
    bool bText = true;      // a text node rather than an element
    bool bHidden = false;   // in (or itself) an element that is not shown
    bool bPre = false;      // in (or itself) preformatted text
    // Made after the end of the node before it (not as its child): the
    // elements that ended in between count, and whether one of them ends a
    // line.
    bool bAfterEnd = false;
    bool bEndedBlock = false;
  };

  struct Tag
  {
    QString name;  // lower case
    bool bEnd = false;
  };

  // ---- Reading ----

  void readText()
  {
    qsizetype end = m_at;
    while (end < m_html.size() && m_html[end] != u'<' && m_html[end] != u'&')
      ++end;
    m_run += m_html.mid(m_at, end - m_at);
    m_at = end;
  }

  // "&name;" or "&#number;"; a lone "&" is text.
  void readReference()
  {
    const qsizetype first = m_at + 1;
    qsizetype end = first;
    const qsizetype limit = first + SubsPreviewEntities::kMaxNameLength + 2;
    while (end < m_html.size() && end < limit && isReferenceCharacter(m_html[end]))
      ++end;
    if (end > first && end < m_html.size() && m_html[end] == u';') {
      const QString characters = SubsPreviewEntities::Decode(m_html.mid(first, end - first));
      if (!characters.isNull()) {
        m_run += characters;
        m_at = end + 1;
        return;
      }
    }
    m_run += u'&';
    ++m_at;
  }

  void readMarkup()
  {
    const QStringView rest = m_html.mid(m_at);
    if (rest.startsWith(u"<!--")) {
      skipPast(u"-->", m_at + 4);
      return;
    }
    if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
      skipPast(u">", m_at + 2);
      return;
    }
    const Tag tag = readTag();
    if (tag.bEnd)
      endTag(tag.name);
    else
      startTag(tag.name);
  }

  // Moves past the next marker from position from on, or to the page's end.
  void skipPast(QStringView marker, qsizetype from)
  {
    const qsizetype found = m_html.indexOf(marker, from);
    m_at = found < 0 ? m_html.size() : found + marker.size();
  }

  // A tag runs from "<" to the next ">" outside a quoted attribute value, or
  // to the page's end.
  Tag readTag()
  {
    Tag tag;
    qsizetype at = m_at + 1;
    if (at < m_html.size() && m_html[at] == u'/') {
      tag.bEnd = true;
      ++at;
    }
    while (at < m_html.size() && m_html[at].isSpace())
      ++at;
    const qsizetype nameStart = at;
    while (at < m_html.size() && isNameCharacter(m_html[at]))
      ++at;
    tag.name = m_html.mid(nameStart, at - nameStart).toString().toLower();
    while (at < m_html.size() && m_html[at] != u'>') {
      if (m_html[at] != u'=') {
        ++at;
        continue;
      }
      ++at;
      while (at < m_html.size() && m_html[at].isSpace())
        ++at;
      if (at < m_html.size() && (m_html[at] == u'"' || m_html[at] == u'\'')) {
        const qsizetype close = m_html.indexOf(m_html[at], at + 1);
        at = close < 0 ? m_html.size() : close + 1;
      }
    }
    m_at = at < m_html.size() ? at + 1 : at;
    return tag;
  }

  // The content of a script or style element, up to its end tag.
  void skipRaw(const QString &name)
  {
    const qsizetype end = m_html.indexOf(QString(QStringLiteral("</") + name), m_at, Qt::CaseInsensitive);
    m_at = end < 0 ? m_html.size() : end;
  }

  // A block's own line break stands for a line end right after its start
  // tag (unless the page ends there).
  void skipLineEndAfterStart()
  {
    if (m_at < m_html.size() - 1 && m_html[m_at] == u'\n')
      ++m_at;
  }

  // ---- Nodes ----

  qsizetype depth() const { return m_open.size(); }

  qsizetype outOfLineOfChild(const Element &element) const
  {
    if (element.display != Display::Inline)
      return depth() + 1;
    return m_open.isEmpty() ? 0 : m_open.last().iOutOfLine;
  }

  void startTag(const QString &name)
  {
    endNode();
    startElement(name, elementOf(name));
  }

  void startElement(const QString &name, const Element &element)
  {
    endUnnestable(name);
    if (!m_open.isEmpty())
      m_open.last().bHeldElements = true;
    // An element is a node of its own, made in the place of any empty text
    // node before it.
    Node node = newNode(element, false);
    made(node);
    m_lastOutOfLine = outOfLineOfChild(element);
    if (element.isBlock())
      skipLineEndAfterStart();
    if (element.role == Role::Raw)
      skipRaw(name);
    if (!element.isVoid()) {
      m_node = node;
      push(name, element);
      return;
    }
    layOut(node, element.role == Role::Break ? QString(QChar::LineSeparator) : QString());
    // The void element ends at once; a text node follows it.
    noteEnded(element);
    m_node = newNode(Element(), true);
  }

  void endTag(const QString &name)
  {
    // An end tag that closes nothing is no markup at all.
    if (m_openCount.value(name) == 0)
      return;
    // The line end right before a block's end tag is the block's own.
    if (elementOf(name).isBlock() && m_run.endsWith(u'\n'))
      m_run.chop(1);
    endNode();
    // Elements left open inside it end with it.
    Open closed;
    do {
      closed = m_open.takeLast();
      pop(closed);
    } while (closed.name != name);
    m_node = newNode(Element(), true);
  }

  Node newNode(const Element &element, bool text) const
  {
    Node node;
    node.element = element;
    node.bText = text;
    node.bHidden = m_hidden > 0 || element.display == Display::None;
    node.bPre = m_pre > 0 || element.role == Role::Preformatted;
    return node;
  }

  // The node read so far is complete: a text node without text, or with a
  // lone white-space character after a block, is dropped; any other node is
  // laid out.
  void endNode()
  {
    QString text = std::exchange(m_run, QString());
    if (m_node.bText) {
      if (text.isEmpty())
        return;
      const bool afterBlock = m_lastOutOfLine > depth();
      if (text.size() == 1 && text[0].isSpace() && afterBlock)
        return;
      made(m_node);
      m_lastOutOfLine = m_open.isEmpty() ? 0 : m_open.last().iOutOfLine;
    }
    layOut(m_node, text);
  }

  // A node is kept: it takes the ends met since the node before it.
  void made(Node &node)
  {
    const quint64 parent = m_open.isEmpty() ? 0 : m_open.last().iNode;
    node.bAfterEnd = parent != m_lastNodeId;
    node.bEndedBlock = m_endedBlock;
    m_endedBlock = false;
    m_lastNodeId = ++m_nodeIds;
  }

  // An element ended: whether that ends the line for the text after it.
  // A table ends none, whatever ended inside it.
  void noteEnded(const Element &element)
  {
    switch (element.role) {
    case Role::Table:
      m_endedBlock = false;
      break;
    case Role::Division:
      // A division ends its line only when it held elements and its line
      // does not end in a line break already.
      if (m_closingHeldElements && !m_out.isEmpty() && !m_out.endsWith(QChar::LineSeparator))
        m_endedBlock = true;
      break;
    case Role::Break:
      break;
    default:
      m_endedBlock = m_endedBlock || element.isBlock() || element.role == Role::Row;
    }
  }

  // A paragraph does not stand in a paragraph: one that begins ends the
  // open one it would stand in (with the inline elements in between), and a
  // list item right inside a list item ends that one.
  void endUnnestable(const QString &name)
  {
    if (m_open.isEmpty())
      return;
    const bool paragraph = name == QLatin1String("p");
    if (paragraph) {
      const qsizetype block = m_open.last().iBlock;
      if (block >= 0 && m_open[block].name == name)
        popDownTo(block);
    }
    if ((paragraph || name == QLatin1String("li")) && !m_open.isEmpty() && m_open.last().name == name)
      popDownTo(m_open.size() - 1);
  }

  void popDownTo(qsizetype index)
  {
    while (m_open.size() > index)
      pop(m_open.takeLast());
  }

  void push(const QString &name, const Element &element)
  {
    if (m_open.size() >= kMaxOpen)
      return;
    // The element's out-of-line depth counts from its parent.
    const qsizetype outOfLine = outOfLineOfChild(element);
    const qsizetype block = element.isBlock() ? m_open.size() : (m_open.isEmpty() ? -1 : m_open.last().iBlock);
    m_open.append(Open{name, element, m_lastNodeId, outOfLine, block});
    ++m_openCount[name];
    if (element.display == Display::None)
      ++m_hidden;
    if (element.role == Role::Preformatted)
      ++m_pre;
  }

  void pop(const Open &closed)
  {
    --m_openCount[closed.name];
    if (closed.element.display == Display::None)
      --m_hidden;
    if (closed.element.role == Role::Preformatted)
      --m_pre;
    m_closingHeldElements = closed.bHeldElements;
    noteEnded(closed.element);
  }

  // ---- Layout ----

  void layOut(const Node &node, const QString &text)
  {
    if (node.bAfterEnd) {
      m_blockEnded = node.bEndedBlock;
      if (m_blockEnded && !node.bText && !node.element.isBlock() && node.element.bKnown)
        m_lineIsEmpty = false;
    }
    if (node.bHidden)
      return;
    switch (node.element.role) {
    case Role::List:
      if (text.simplified().isEmpty())
        return;
      break;
    case Role::Table:
      m_lineIsEmpty = false;
      return;
    case Role::Row:
      return;
    case Role::Object:
      m_out += QChar(QChar::ObjectReplacementCharacter);
      m_lineIsEmpty = false;
      return;
    case Role::Rule:
      if (!m_lineIsEmpty)
        newLine();
      m_lineIsEmpty = false;
      return;
    default:
      break;
    }
    const bool inLine = node.bText || node.element.display == Display::Inline;
    if (m_blockEnded && !m_lineIsEmpty && inLine && !text.isEmpty() && !isBlank(text)) {
      newLine();
      m_lineIsEmpty = true;
    }
    if (node.element.isBlock()) {
      if (!m_lineIsEmpty)
        newLine();
      m_lineIsEmpty = true;
      m_blockEnded = false;
    }
    if (appendText(text, node.bPre))
      m_lineIsEmpty = false;
  }

  // Line ends in the text begin new lines, and so do lone carriage returns
  // outside preformatted text (inside, they are dropped); whether anything
  // was added.
  bool appendText(const QString &text, bool preformatted)
  {
    bool added = false;
    for (const QChar c : text) {
      if (c == u'\r' && preformatted)
        continue;
      if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
        newLine();
      else
        m_out += c;
      added = true;
    }
    return added;
  }

  void newLine() { m_out += u'\n'; }

  const QStringView m_html;
  qsizetype m_at = 0;
  QString m_out;
  QString m_run;  // the text of the current node read so far
  Node m_node;
  QList<Open> m_open;
  QHash<QString, int> m_openCount;
  int m_hidden = 0;
  int m_pre = 0;
  quint64 m_nodeIds = 0;
  quint64 m_lastNodeId = 0;
  // The out-of-line depth of the last node made.
  qsizetype m_lastOutOfLine = 0;
  // Whether an element that ended since the last node ends a line.
  bool m_endedBlock = false;
  bool m_closingHeldElements = false;
  // Layout: the current line holds nothing yet, and the last nodes ended a
  // line-ending element.
  bool m_lineIsEmpty = true;
  bool m_blockEnded = false;
};

} // namespace

QString ToPlainText(QStringView html)
{
  return Reader(html).Read();
}

} // namespace SubsPreviewHtml
