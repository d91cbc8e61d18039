// The encoding popup under a subtitle preview shows its longest label
// whole, on the row the Sync and Add-to-TV pages give it: caption, help
// button and popup side by side.
#include "common/TestMain.h"
#include "controls/EncodingPopup.h"
#include "controls/KxFonts.h"

#include <QComboBox>
#include <QLabel>
#include <QStyleOptionComboBox>

class tst_EncodingPopup : public QObject
{
  Q_OBJECT

private slots:
  void longestLabelShowsWhole()
  {
    QWidget row;
    row.resize(446, 540);
    auto *caption = new QLabel(QStringLiteral("Current Text Encoding:"), &row);
    caption->setFont(KxFonts::SmallSystem());
    caption->setGeometry(8, 516, 220, 20);
    auto *help = new QWidget(&row);
    help->setGeometry(232, 517, 18, 18);
    auto *popup = new QComboBox(&row);
    popup->setFont(KxFonts::SmallSystem());
    popup->setGeometry(252, 517, 193, 20);
    row.show();

    const QString longest = QStringLiteral("Windows Latin 2 (windows-1250)");
    bool filling = false;
    EncodingPopup::Fill(popup, {{QStringLiteral("UTF-8"), QStringLiteral("Unicode (UTF-8)")},
                                {QStringLiteral("windows-1250"), longest}},
                        QStringLiteral("windows-1250"), filling);
    QCOMPARE(popup->currentText(), longest);

    QStyleOptionComboBox option;
    option.initFrom(popup);
    const QRect field = popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    QVERIFY2(field.width() >= QFontMetrics(popup->font()).horizontalAdvance(longest),
             qPrintable(QStringLiteral("%1 for %2").arg(field.width()).arg(QFontMetrics(popup->font()).horizontalAdvance(longest))));
    QCOMPARE(popup->geometry().right(), 444);                 // the right edge stays
    QVERIFY(help->geometry().right() < popup->geometry().left()); // nothing overlaps
    QVERIFY(caption->geometry().right() < help->geometry().left());
    QVERIFY(caption->width() >= caption->sizeHint().width());  // the caption whole

    // Filled again, it keeps its width.
    const QRect wide = popup->geometry();
    EncodingPopup::Clear(popup, filling);
    EncodingPopup::Fill(popup, {{QStringLiteral("UTF-8"), QStringLiteral("Unicode (UTF-8)")}}, QStringLiteral("UTF-8"),
                        filling);
    QCOMPARE(popup->geometry(), wide);
  }
};

QUOR_TEST_MAIN(tst_EncodingPopup)
#include "tst_EncodingPopup.moc"
