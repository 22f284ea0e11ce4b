#include "WindowRules.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace {

// The standard frame: 3 pixels a side; the title bar, top edge included, 26 pixels.
constexpr int FrameWidth = 3;
constexpr int TitleBarHeight = 26;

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

    // Enter presses no button by itself.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void SetUpDateBox(QDateTimeEdit* box) {
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    box->setDateTime(QDateTime::currentDateTime());
}

void SetUnitFocus(QWidget* control) {
    control->setFocus(Qt::OtherFocusReason);
}

void RefreshUnitDisplay(QWidget* control) {
    control->repaint();
}
