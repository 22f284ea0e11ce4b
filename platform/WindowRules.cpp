#include "WindowRules.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <limits>

#include "Conversions.h"

namespace {

// The standard frame: 3 pixels a side; the title bar, top edge included, 26 pixels.
constexpr int FrameWidth = 3;
constexpr int TitleBarHeight = 26;

// Tab and Shift+Tab in a date box move the focus on to the next control of the window's tab
// order, as in every other control, instead of stepping through the box's year, month and day.
class DateBoxTabFilter : public QObject {
public:
    explicit DateBoxTabFilter(QDateTimeEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        const bool backward = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!forward && !backward) return false;
        QWidget* next = box_;
        do {
            next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        } while (next != box_ && !takesTabFocus(next));
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    bool takesTabFocus(QWidget* widget) const {
        return widget->window() == box_->window() && !box_->isAncestorOf(widget) &&
               widget->isVisibleTo(box_->window()) && widget->isEnabled() &&
               (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
    }

    QDateTimeEdit* box_;
};

// An edit box shows its text from the first character, the caret at the start, when the program
// writes the text and when the focus comes to a box whose text it then selects whole (Tab, or
// a window opening on it); QLineEdit leaves the caret at the end and shows the end of a long
// text. What the user types, pastes or edits leaves the caret where the edit put it.
class ShowStartOfText : public QObject {
public:
    explicit ShowStartOfText(QLineEdit* box) : QObject(box), box_(box) {
        // A user's edit signals textEdited just before textChanged; a program's write only
        // textChanged.
        connect(box, &QLineEdit::textEdited, this, [this] { userEdit_ = true; });
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!userEdit_) box_->setCursorPosition(0);
            userEdit_ = false;
        });
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::FocusIn) return false;
        // The box takes the focus first (it may select its whole text), then the same selection
        // is made from the end back to the start, so that the caret and the view are at the start.
        static_cast<QObject*>(box_)->event(event);
        const int length = int(box_->text().size());
        if (length > 0 && box_->selectedText() == box_->text() && box_->cursorPosition() == length)
            box_->setSelection(length, -length);
        return true;
    }

private:
    QLineEdit* box_;
    bool userEdit_ = false;
};

}  // namespace

QSize ClientSizeFor(QSize outerSize) {
    return outerSize - QSize(2 * FrameWidth, TitleBarHeight + FrameWidth);
}

void ApplyWindowRules(QWidget& window, QSize outerSize, bool minimiseBox) {
    window.setFixedSize(ClientSizeFor(outerSize));

    const bool isDialog = qobject_cast<QDialog*>(&window) != nullptr;
    Qt::WindowFlags flags = (isDialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);

    if (!window.testAttribute(Qt::WA_SetWindowIcon) && !QApplication::windowIcon().isNull())
        window.setWindowIcon(QApplication::windowIcon());

    // The position of a window is that of its frame, so the outer size is what gets centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        window.move(available.x() + (available.width() - outerSize.width()) / 2,
                    available.y() + (available.height() - outerSize.height()) / 2);
    }

    // A dialog closes itself on Esc.
    if (!isDialog) new QShortcut(QKeySequence(Qt::Key_Escape), &window, &window, &QWidget::close);

    // Edit boxes take texts of any length and show what the program writes from its start.
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget())) continue;
        box->setMaxLength(std::numeric_limits<int>::max());
        new ShowStartOfText(box);
    }

    // Enter presses no button by itself.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void SetUpDateBox(QDateTimeEdit* box) {
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    // Every date that a date text can hold, so that a stored early date opens as itself.
    box->setDateTimeRange(EarliestDateTime(),
                          QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    box->setDateTime(QDateTime::currentDateTime());
    auto* tabFilter = new DateBoxTabFilter(box);
    box->installEventFilter(tabFilter);
    for (QWidget* part : box->findChildren<QWidget*>()) part->installEventFilter(tabFilter);
}

void SetUnitFocus(QWidget* control) {
    control->setFocus(Qt::OtherFocusReason);
}

void RefreshUnitDisplay(QWidget* control) {
    control->repaint();
}
