#pragma once

class QWidget;

// Shows no tooltips over the widget or any of its children (a toolbar's buttons would
// otherwise show their captions again as tooltips).
void SuppressToolTips(QWidget* widget);
