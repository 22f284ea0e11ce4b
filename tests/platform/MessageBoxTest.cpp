/*
 * Tests ShowMessageBox in two ways. With a MessageBoxSeam in place the call returns a queued or
 * default answer at once, and the seam keeps what was asked. Without one a real modal box blocks
 * the caller, so the answer must come from a timer that fires inside the box's own event loop.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <optional>

#include "MessageBox.h"

namespace {

TEST(MessageBoxSeam, RecordsEveryBoxAndAnswersFromTheQueueInOrder) {
    MessageBoxSeam seam;
    seam.queueAnswer(MessageBoxAnswer::No);
    seam.queueAnswer(MessageBoxAnswer::Yes);
    // Answers leave the queue in the order they were put in, so No comes before Yes although both
    // calls carry the same flags.
    EXPECT_EQ(ShowMessageBox("删除吗?", 35, "提示"), MessageBoxAnswer::No);
    EXPECT_EQ(ShowMessageBox("again", 35, ""), MessageBoxAnswer::Yes);
    // With the queue empty: OK, or Cancel for a question.
    EXPECT_EQ(ShowMessageBox("saved", 64, "done"), MessageBoxAnswer::Ok);
    EXPECT_EQ(ShowMessageBox("plain", 0, "t"), MessageBoxAnswer::Ok);
    EXPECT_EQ(ShowMessageBox("third", 35, "t"), MessageBoxAnswer::Cancel);

    // Calls answered by default are recorded too: two from the queue and three without make five.
    ASSERT_EQ(seam.asked().size(), 5u);
    EXPECT_EQ(seam.asked()[0].text, QStringLiteral("删除吗?"));
    EXPECT_EQ(seam.asked()[0].flags, 35);
    EXPECT_EQ(seam.asked()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(seam.asked()[2].flags, 64);
    EXPECT_EQ(seam.asked()[3].text, "plain");

    seam.clear();
    EXPECT_TRUE(seam.asked().empty());
}

// What the shown box looked like, and the answer given to it.
struct ShownBox {
    // The values are copied out while the box is open, since the caller looks at them only after
    // it has closed.
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QString text;
    QString title;
    Qt::WindowModality modality;
    bool hasParent;
};

// Shows a real box and answers it from inside its own loop, with a button or with Esc.
std::pair<int, std::optional<ShownBox>> ShowAndAnswer(
    int flags, std::optional<QMessageBox::StandardButton> press) {
    std::optional<ShownBox> shown;
    // Must be queued before ShowMessageBox, which doesn't return until the box is answered. The
    // timer then fires in the box's loop, while the locals captured by reference are still alive.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal box found the result stays empty, which the caller takes as a failure.
        if (!box) return;
        shown =
            ShownBox{box->icon(),        box->standardButtons(), box->text(),
                     box->windowTitle(), box->windowModality(),  box->parentWidget() != nullptr};
        if (press)
            box->button(*press)->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    const int answer = ShowMessageBox(QStringLiteral("文字"), flags, QStringLiteral("标题"));
    return {answer, shown};
}

TEST(ShowMessageBox, ShowsTheButtonsAndIconOfItsFlagsAndReturnsTheButtonPressed) {
    const auto yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // An empty press stands for Esc, which must give the same answer as the Cancel button.
    const struct {
        int flags;
        std::optional<QMessageBox::StandardButton> press;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        int answer;
    } cases[] = {
        {0, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, MessageBoxAnswer::Ok},
        {64, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, MessageBoxAnswer::Ok},
        {35, QMessageBox::Yes, QMessageBox::Question, yesNoCancel, MessageBoxAnswer::Yes},
        {35, QMessageBox::No, QMessageBox::Question, yesNoCancel, MessageBoxAnswer::No},
        {35, QMessageBox::Cancel, QMessageBox::Question, yesNoCancel, MessageBoxAnswer::Cancel},
        {35, std::nullopt, QMessageBox::Question, yesNoCancel, MessageBoxAnswer::Cancel},
    };
    for (const auto& c : cases) {
        const auto [answer, shown] = ShowAndAnswer(c.flags, c.press);
        // Checked first, because the lines below read through the optional.
        ASSERT_TRUE(shown.has_value()) << c.flags;
        EXPECT_EQ(answer, c.answer) << c.flags;
        EXPECT_EQ(shown->icon, c.icon) << c.flags;
        EXPECT_EQ(shown->buttons, c.buttons) << c.flags;
        EXPECT_EQ(shown->text, QStringLiteral("文字"));
        EXPECT_EQ(shown->title, QStringLiteral("标题"));
        EXPECT_EQ(shown->modality, Qt::ApplicationModal);
        EXPECT_FALSE(shown->hasParent);
    }
}

}  // namespace
