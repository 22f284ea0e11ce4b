/*
 * Swallows tooltip events with one event filter shared by a widget and the descendants it has at
 * the call.
 */
#include "ToolTips.h"

#include <QEvent>
#include <QWidget>

namespace {

class ToolTipBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

void SuppressToolTips(QWidget* widget) {
    // The widget is the filter's parent and deletes it.
    auto* blocker = new ToolTipBlocker(widget);
    widget->installEventFilter(blocker);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(blocker);
}
