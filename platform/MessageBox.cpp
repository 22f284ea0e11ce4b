/*
 * Shows an application-modal QMessageBox and maps the pressed button to an answer code. While a
 * seam is registered in activeSeam, the request is recorded there and answered from its queue
 * instead, and no box is created. Constructing a seam makes it the registered one in place of any
 * earlier seam.
 */
#include "MessageBox.h"

#include <QMessageBox>

namespace {

MessageBoxSeam* activeSeam = nullptr;

constexpr int ButtonsMask = 0x0F;
constexpr int YesNoCancelButtons = 3;
constexpr int IconMask = 0xF0;
constexpr int QuestionIcon = 32;
constexpr int InformationIcon = 64;

bool AsksYesNoCancel(int flags) {
    // The low four bits choose the buttons: 35 & 0x0F is 3, so Yes, No and Cancel; 64 & 0x0F is 0,
    // so OK alone.
    return (flags & ButtonsMask) == YesNoCancelButtons;
}

QMessageBox::Icon IconFor(int flags) {
    switch (flags & IconMask) {
        case QuestionIcon:
            return QMessageBox::Question;
        case InformationIcon:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

MessageBoxSeam::MessageBoxSeam() {
    activeSeam = this;
}

MessageBoxSeam::~MessageBoxSeam() {
    // A seam constructed later may have taken over; destroying the older one must leave it
    // registered.
    if (activeSeam == this) activeSeam = nullptr;
}

int ShowMessageBox(const QString& text, int flags, const QString& title) {
    if (activeSeam) {
        activeSeam->asked_.push_back({text, flags, title});
        if (activeSeam->answers_.empty())
            return AsksYesNoCancel(flags) ? MessageBoxAnswer::Cancel : MessageBoxAnswer::Ok;
        const int answer = activeSeam->answers_.front();
        activeSeam->answers_.pop_front();
        return answer;
    }

    QMessageBox box(IconFor(flags), title, text,
                    AsksYesNoCancel(flags)
                        ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                        : QMessageBox::StandardButtons(QMessageBox::Ok));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Esc and the close box press the escape button: Cancel, or OK when it is the only button.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return MessageBoxAnswer::Yes;
        case QMessageBox::No:
            return MessageBoxAnswer::No;
        case QMessageBox::Ok:
            return MessageBoxAnswer::Ok;
        default:
            return MessageBoxAnswer::Cancel;
    }
}
