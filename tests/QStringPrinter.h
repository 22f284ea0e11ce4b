#pragma once

#include <QString>
#include <ostream>

// Failure messages show texts as texts, not as arrays of UTF-16 units. Included into every test
// source by the build, so that all of them print a QString the same way.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
