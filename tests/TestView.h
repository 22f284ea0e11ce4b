#pragma once

#include <gtest/gtest.h>

class QLineEdit;

// Whether an edit box holding a text longer than itself shows it from its first character,
// the caret at the start, as drawn (the box is painted first: its scroll follows the caret when
// it is drawn).
::testing::AssertionResult ShowsItsStart(QLineEdit& box);
