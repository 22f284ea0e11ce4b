#pragma once

#include <QSize>

// The outer size of the four windows that enter, show or sell one record: item entry, item
// details, sale and sale details.
inline constexpr QSize RecordWindowOuterSize(238, 314);
