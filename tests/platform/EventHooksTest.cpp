/*
 * Sends real key, focus and input-method events to a pair of line edits and checks what the hooks
 * on one of them report or let through. The hooks go on the first box, while the second is the
 * place the focus moves to or the control that must stay untouched. A key passes the hook before
 * the box acts on it, so the tests look both at what the callback saw and at the text the box ends
 * up with. The integer mode is a filter on typed and composed characters, so the tests also pin
 * the ways in that it leaves open: editing keys, the clipboard and writes by the program.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <tuple>
#include <vector>

#include "EventHooks.h"
#include "TestCaseNames.h"
#include "TestInput.h"

namespace {

// A window with two edit boxes, shown and active so that keys reach the focused box.
class EventHooksTest : public ::testing::Test {
protected:
    // The window has to be active before the focus is set: in an inactive window setFocus() only
    // notes the box for later, and hasFocus() would stay false.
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

    // Declared before the boxes, because their initialisers take its address as parent. The window
    // owns both and deletes them with itself.
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
};

// One call of the key hook, together with what the box held at that moment.
struct KeySeen {
    int code;
    int modifiers;
    QString textBefore;
    bool operator==(const KeySeen&) const = default;
};

TEST_F(EventHooksTest, KeyDownSeesEveryKeyBeforeTheControlDoes) {
    std::vector<KeySeen> seen;
    // The text is read inside the callback, so each record shows whether the box had already
    // handled the key.
    OnKeyDown(first, [&](int code, int modifiers) {
        seen.push_back({code, modifiers, first->text()});
    });

    // The expected state is a sum of bits: Shift gives 2, Alt gives 4, and Ctrl with Shift gives
    // 3, so Ctrl adds 1. The keypad flag adds nothing. Return and the keypad's Enter both arrive
    // as KeyEnter, while F5 keeps its Qt code.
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
        // The last call is the key under test. None of these keys enters text, so the box is still
        // empty in every case.
        EXPECT_EQ(seen.back(), (KeySeen{c.code, c.state, QString()})) << c.key;
    }

    seen.clear();
    QTest::keyClicks(first, "ab");
    // The hook sees "a" in the box only at the second key, which shows that it runs ahead of the
    // insertion. Lower-case letters come with the plain key code and no modifiers.
    EXPECT_EQ(seen, (std::vector<KeySeen>{{Qt::Key_A, 0, ""}, {Qt::Key_B, 0, "a"}}));
    EXPECT_EQ(first->text(), "ab");
}

TEST_F(EventHooksTest, KeyDownLeavesOtherControlsAlone) {
    int calls = 0;
    // The hook belongs to one box, so typing in its neighbour in the same window must not reach
    // it.
    OnKeyDown(first, [&](int, int) { ++calls; });
    second->setFocus();
    QTest::keyClicks(second, "xy");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(second->text(), "xy");
}

TEST_F(EventHooksTest, LostFocusFiresWhenTheFocusLeaves) {
    int lost = 0;
    // The count rises on leaving only: 1 after the move to the second box, still 1 when the focus
    // returns, 2 after Tab.
    OnLostFocus(first, [&] { ++lost; });
    second->setFocus();
    EXPECT_EQ(lost, 1);
    first->setFocus();
    EXPECT_EQ(lost, 1);
    // Tab moves the focus from inside the key handling, unlike the setFocus() calls above, and has
    // to be reported just the same.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(lost, 2);

    // A pop-up over the box keeps the focus in it; another window takes it away.
    first->setFocus();
    ASSERT_TRUE(OpenAndCloseContextMenu(first));
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(lost, 2);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_EQ(lost, 3);
}

TEST_F(EventHooksTest, IntegerTextTakesOnlyTypedDigitsAndMinus) {
    SetIntegerTextMode(first);
    // The filter looks at one character at a time and not at the number as a whole, so a minus in
    // the middle stays: of "12a-b3.x 4+" the box keeps 1, 2, -, 3 and 4.
    QTest::keyClicks(first, "12a-b3.x 4+");
    EXPECT_EQ(first->text(), "12-34");

    // From "12-34", Backspace leaves "12-3" and Delete at the start leaves "2-3". Right puts the
    // caret behind the 2, where "-9" goes in.
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_Home);
    QTest::keyClick(first, Qt::Key_Delete);
    QTest::keyClick(first, Qt::Key_Right);
    QTest::keyClicks(first, "-9");
    EXPECT_EQ(first->text(), "2-9-3");
}

// One key typed into an integer box that holds "12", with the text the keyboard gives it.
struct TypedKeyCase {
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // UTF-16, so that a character beyond the basic plane, such as the emoji, arrives as a
    // surrogate pair within one key event.
    const char16_t* text;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the label where it would otherwise
// dump the bytes of the struct.
void PrintTo(const TypedKeyCase& c, std::ostream* os) {
    *os << c.label;
}

class IntegerTextTypedKeys : public EventHooksTest,
                             public ::testing::WithParamInterface<TypedKeyCase> {};

TEST_P(IntegerTextTypedKeys, TakeOnlyDigitsAndMinusWhateverTheModifiers) {
    const TypedKeyCase& c = GetParam();
    SetIntegerTextMode(first);
    first->setText("12");
    // Key and text are passed separately, so a case can pair Ctrl+Alt+Q with "@" as a keyboard
    // layout would. setText() has left the caret at the end, so an accepted "3" turns "12" into
    // "123".
    QTest::sendKeyEvent(QTest::Click, first, c.key, QString::fromUtf16(c.text), c.modifiers);
    EXPECT_EQ(first->text(), c.shown);
}

// Windows reports AltGr as Ctrl together with Alt, so this pair can carry a printable character
// and can't simply be treated as a shortcut.
constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// The filter has to judge the text of the event, not the key or the modifiers. QLineEdit inserts a
// formatting character such as the zero-width joiner even while Ctrl and Shift are held, hence a
// refused case for it.
INSTANTIATE_TEST_SUITE_P(
    Keys, IntegerTextTypedKeys,
    ::testing::Values(
        // Refused: any character but a digit or '-' that the box would insert.
        TypedKeyCase{"Letter", Qt::Key_B, Qt::NoModifier, u"b", "12"},
        TypedKeyCase{"ShiftLetter", Qt::Key_B, Qt::ShiftModifier, u"B", "12"},
        TypedKeyCase{"AltLetter", Qt::Key_B, Qt::AltModifier, u"b", "12"},
        TypedKeyCase{"AltShiftLetter", Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, u"X", "12"},
        TypedKeyCase{"CtrlAltLetter", Qt::Key_X, CtrlAlt, u"x", "12"},
        TypedKeyCase{"AltGrAt", Qt::Key_Q, CtrlAlt, u"@", "12"},
        TypedKeyCase{"AltGrEuro", Qt::Key_E, CtrlAlt, u"\u20AC", "12"},
        TypedKeyCase{"AltGrPoint", Qt::Key_Period, CtrlAlt, u".", "12"},
        TypedKeyCase{"MetaLetter", Qt::Key_B, Qt::MetaModifier, u"b", "12"},
        TypedKeyCase{"Space", Qt::Key_Space, Qt::NoModifier, u" ", "12"},
        TypedKeyCase{"KeypadPoint", Qt::Key_Period, Qt::KeypadModifier, u".", "12"},
        TypedKeyCase{"ChineseCharacter", Qt::Key_unknown, Qt::NoModifier, u"\u4EF6", "12"},
        TypedKeyCase{"Emoji", Qt::Key_unknown, Qt::NoModifier, u"\U0001F600", "12"},
        TypedKeyCase{"PrivateUseCharacter", Qt::Key_unknown, Qt::NoModifier, u"\uE000", "12"},
        TypedKeyCase{"CtrlShiftZeroWidthJoiner", Qt::Key_unknown,
                     Qt::ControlModifier | Qt::ShiftModifier, u"\u200D", "12"},
        // Taken: digits and '-', whatever is held (Ctrl alone is a shortcut the box ignores).
        TypedKeyCase{"Digit", Qt::Key_3, Qt::NoModifier, u"3", "123"},
        TypedKeyCase{"Minus", Qt::Key_Minus, Qt::NoModifier, u"-", "12-"},
        TypedKeyCase{"AltDigit", Qt::Key_3, Qt::AltModifier, u"3", "123"},
        TypedKeyCase{"CtrlAltDigit", Qt::Key_3, CtrlAlt, u"3", "123"},
        TypedKeyCase{"AltGrMinus", Qt::Key_Minus, CtrlAlt, u"-", "12-"},
        TypedKeyCase{"MetaDigit", Qt::Key_3, Qt::MetaModifier, u"3", "123"},
        TypedKeyCase{"KeypadDigit", Qt::Key_5, Qt::KeypadModifier, u"5", "125"},
        TypedKeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, u"-", "12-"},
        TypedKeyCase{"CtrlDigit", Qt::Key_3, Qt::ControlModifier, u"3", "12"}),
    NamedByLabel());

TEST_F(EventHooksTest, IntegerTextKeepsTheEditingAndClipboardKeys) {
    SetIntegerTextMode(first);
    first->setText("12345");
    // Returns the text after the key, so that a step can be checked in the line that makes it.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(first, key, modifiers);
        return first->text();
    };
    EXPECT_EQ(press(Qt::Key_Backspace), "1234");
    press(Qt::Key_Home);
    EXPECT_EQ(press(Qt::Key_Delete), "234");
    press(Qt::Key_End);
    press(Qt::Key_Left);
    // End and Left put the caret between 3 and 4 of "234", so Backspace takes the 3.
    EXPECT_EQ(press(Qt::Key_Backspace), "24");
    // Ctrl with a letter: select all, cut, paste, copy, undo, redo.
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(press(Qt::Key_X, Qt::ControlModifier), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "24");
    EXPECT_EQ(press(Qt::Key_V, Qt::ControlModifier), "24");
    // Undo takes back the paste alone, which leaves the box as the cut had left it.
    EXPECT_EQ(press(Qt::Key_Z, Qt::ControlModifier), "");
    EXPECT_EQ(press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier), "24");
    // Selects "24" back to the start for the copy. End then drops the selection, so the paste
    // appends where it would otherwise replace.
    press(Qt::Key_Home, Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_End);
    EXPECT_EQ(press(Qt::Key_V, Qt::ControlModifier), "2424");
    // Pasted text passes unfiltered, through Ctrl+V as through Shift+Insert.
    for (const auto& [pasted, key, modifiers] :
         {std::tuple{"12.5", Qt::Key_V, Qt::ControlModifier},
          std::tuple{"abc", Qt::Key_Insert, Qt::ShiftModifier}}) {
        first->clear();
        QGuiApplication::clipboard()->setText(pasted);
        EXPECT_EQ(press(key, modifiers), pasted);
    }
}

TEST_F(EventHooksTest, IntegerTextLetsPastesAndTheProgramsWritesThrough) {
    SetIntegerTextMode(first);
    // setText() and insert() change the text without a key event, so the filter has no part in
    // them.
    first->setText("abc");
    EXPECT_EQ(first->text(), "abc");
    first->insert("x1");
    EXPECT_EQ(first->text(), "abcx1");

    first->clear();
    QGuiApplication::clipboard()->setText("7 kg");
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "7 kg");
    // Typing over a selection replaces it even when the old text is not a number: the filter
    // judges the new character only.
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(first, "5");
    EXPECT_EQ(first->text(), "5");
}

TEST_F(EventHooksTest, IntegerTextFiltersInputMethodCommits) {
    SetIntegerTextMode(first);
    // An input method commits several characters in one event, so the filter must pick out the
    // allowed ones and not accept or refuse the string whole.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("3件-2"));
    QApplication::sendEvent(first, &commit);
    EXPECT_EQ(first->text(), "3-2");
}

}  // namespace
