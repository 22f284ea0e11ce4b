#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "EventHooks.h"

namespace {

// A window with two edit boxes, shown and active so that keys reach the focused box.
class EventHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        ASSERT_TRUE(first->hasFocus());
    }

    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
};

struct KeySeen {
    int code;
    int modifiers;
    QString textBefore;
    bool operator==(const KeySeen&) const = default;
};

TEST_F(EventHooksTest, KeyDownSeesEveryKeyBeforeTheControlDoes) {
    std::vector<KeySeen> seen;
    OnKeyDown(first, [&](int code, int modifiers) {
        seen.push_back({code, modifiers, first->text()});
    });

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
        int state;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, KeyEnter, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, KeyEnter, 0},
        {Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, KeyEnter, 3},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, KeyEnter, 4},
        {Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, KeyEnter, 7},
        {Qt::Key_F5, Qt::ShiftModifier, Qt::Key_F5, 2},
    };
    for (const auto& c : cases) {
        seen.clear();
        QTest::keyClick(first, c.key, c.modifiers);
        // The modifier keys themselves come first.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), (KeySeen{c.code, c.state, QString()})) << c.key;
    }

    seen.clear();
    QTest::keyClicks(first, "ab");
    EXPECT_EQ(seen, (std::vector<KeySeen>{{Qt::Key_A, 0, ""}, {Qt::Key_B, 0, "a"}}));
    EXPECT_EQ(first->text(), "ab");
}

TEST_F(EventHooksTest, KeyDownLeavesOtherControlsAlone) {
    int calls = 0;
    OnKeyDown(first, [&](int, int) { ++calls; });
    second->setFocus();
    QTest::keyClicks(second, "xy");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(second->text(), "xy");
}

TEST_F(EventHooksTest, LostFocusFiresWhenTheFocusLeaves) {
    int lost = 0;
    OnLostFocus(first, [&] { ++lost; });
    second->setFocus();
    EXPECT_EQ(lost, 1);
    first->setFocus();
    EXPECT_EQ(lost, 1);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(lost, 2);
}

TEST_F(EventHooksTest, IntegerTextTakesOnlyTypedDigitsAndMinus) {
    SetIntegerTextMode(first);
    QTest::keyClicks(first, "12a-b3.x 4+");
    EXPECT_EQ(first->text(), "12-34");

    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_Home);
    QTest::keyClick(first, Qt::Key_Delete);
    QTest::keyClick(first, Qt::Key_Right);
    QTest::keyClicks(first, "-9");
    EXPECT_EQ(first->text(), "2-9-3");
}

TEST_F(EventHooksTest, IntegerTextLetsPastesAndTheProgramsWritesThrough) {
    SetIntegerTextMode(first);
    first->setText("abc");
    EXPECT_EQ(first->text(), "abc");
    first->insert("x1");
    EXPECT_EQ(first->text(), "abcx1");

    first->clear();
    QGuiApplication::clipboard()->setText("7 kg");
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "7 kg");
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(first, "5");
    EXPECT_EQ(first->text(), "5");
}

TEST_F(EventHooksTest, IntegerTextFiltersInputMethodCommits) {
    SetIntegerTextMode(first);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("3件-2"));
    QApplication::sendEvent(first, &commit);
    EXPECT_EQ(first->text(), "3-2");
}

}  // namespace
