/*
 * Opens the description window from the main window's toolbar and examines it while it is shown.
 * Each test hands over an action, which is set up before the toolbar click and has run by the time
 * the click returns, so results can be carried out in captured variables. The tests check that the
 * text resists editing, that Esc closes the window and a new opening starts at the top, and that
 * the shown text equals the stored resource apart from line endings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "AboutWindow.h"
#include "MainWindowFixture.h"
#include "ui_AboutWindow.h"

namespace {

class AboutWindowTest : public MainWindowFixture {
protected:
    void SetUp() override { openMainWindow(); }
    // Opens the description from the toolbar and runs `action` in it while it is shown.
    void inAboutWindow(std::function<void(AboutWindow&, QPlainTextEdit&)> action) {
        // The action must be registered before the click, since it runs inside the window that the
        // click opens. It is captured by copy so that the stored callback does not depend on this
        // parameter.
        inNextWindow<AboutWindow>(
            [action](AboutWindow& about) { action(about, *about.controls().编辑框1); });
        clickToolbarEntry(ToolbarEntry::About);
    }
};

TEST_F(AboutWindowTest, ShowsTheDescriptionWhichCannotBeChanged) {
    inAboutWindow([&](AboutWindow& about, QPlainTextEdit& box) {
        EXPECT_TRUE(about.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &about);
        EXPECT_EQ(about.size(), QSize(362, 330));
        EXPECT_EQ(about.windowTitle(), "软件说明");
        const QString text = box.toPlainText();
        EXPECT_TRUE(text.startsWith("1、本软件是专为中小型企业和商店设计的工具软件"));
        EXPECT_TRUE(text.contains("\n\n4、行业用户：服装"));
        EXPECT_TRUE(text.contains("\n   （6）利润统计：可根据需要查询某一商品的利润"));

        // The keys go to the box itself, and each is one that would change an editable text.
        box.setFocus();
        QTest::keyClicks(&box, "abc");
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClick(&box, Qt::Key_Return);
        // Without a text on the clipboard, the paste attempts below could not change anything and
        // would prove nothing.
        QApplication::clipboard()->setText("粘贴");
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        // Selecting everything first makes the cut meaningful: in an editable box it would empty
        // the text.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
        // Calls paste directly, past the key handling, so the box itself has to refuse the change.
        box.paste();
        EXPECT_EQ(box.toPlainText(), text);
        // The caret still moves through the text with the keys.
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        EXPECT_GT(box.textCursor().position(), 0);
    });
    EXPECT_TRUE(boxes->asked().empty());
}

TEST_F(AboutWindowTest, EscClosesItAndItReopensAtItsTop) {
    // Stays false if an ASSERT ends the action early, so the check after the window has closed
    // fails as well.
    bool closedByEsc = false;
    inAboutWindow([&](AboutWindow& about, QPlainTextEdit& box) {
        QScrollBar* bar = box.verticalScrollBar();
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(box.textCursor().position(), 0);
        // If the text fitted the box, the scroll bar would stay at 0 and the check on reopening
        // could not fail.
        ASSERT_GT(bar->maximum(), 0);  // the text is longer than the box
        // Caret and scroll bar are both taken to the end before closing, so that a position
        // carried over to the next opening would be seen.
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        bar->setValue(bar->maximum());
        QTest::keyClick(&box, Qt::Key_Escape);
        closedByEsc = !about.isVisible();
    });
    EXPECT_TRUE(closedByEsc);
    inAboutWindow([&](AboutWindow&, QPlainTextEdit& box) {
        EXPECT_EQ(box.verticalScrollBar()->value(), 0);
        EXPECT_EQ(box.textCursor().position(), 0);
    });
    EXPECT_EQ(windows.opened(), std::vector<QString>(2, QStringLiteral("软件说明")));
}

TEST_F(AboutWindowTest, TheDescriptionHasFiveItemsTheLastWithSixIndentedSubItems) {
    QString text;
    // The text is copied out while the window is shown; the box must not be used after this call.
    inAboutWindow([&](AboutWindow&, QPlainTextEdit& box) { text = box.toPlainText(); });
    QFile resource(QStringLiteral(":/about.txt"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(resource.readAll());
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(stored.count("\r\n"), stored.count('\n'));  // every line break is CR LF
    EXPECT_TRUE(stored.endsWith(
        "（6）利润统计：可根据需要查询某一商品的利润，或某一时间段内全部商品的利润。\r\n"));

    // The text ends with a line break, so the split yields an empty last element. That is the
    // closing "" in the expected list, which makes 16 entries: nine for the items and the blank
    // lines between them, six sub-items and this one.
    const QStringList lines = stored.split("\r\n");
    const QStringList expected = {"1、",
                                  "",
                                  "2、",
                                  "",
                                  "3、",
                                  "",
                                  "4、行业用户：",
                                  "",
                                  "5、基本操作方法：",
                                  "   （1）商品入库：",
                                  "   （2）销售商品登记：",
                                  "   （3）库存商品的编辑和删除：",
                                  "   （4）商品查询：",
                                  "   （5）查看已售商品的详细信息：",
                                  "   （6）利润统计：",
                                  ""};
    ASSERT_EQ(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].startsWith(expected[i])) << i;
        // An empty expected text is a prefix of any line, so the check above would pass a filled
        // line where a blank one belongs.
        EXPECT_EQ(lines[i].isEmpty(), expected[i].isEmpty()) << i;
    }
    // The text box reports line breaks as a single line feed, so the stored text is converted
    // before comparing. The replacement works on a copy because it changes the string in place.
    EXPECT_EQ(text, QString(stored).replace("\r\n", "\n"));
}

}  // namespace
