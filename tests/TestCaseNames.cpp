/*
 * Builds a test name from a label in one pass.
 */
#include "TestCaseNames.h"

std::string CaseName(std::string_view label) {
    std::string name;
    bool separate = false;
    for (const char c : label) {
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!kept) {
            // Marks before the first kept character are dropped: "(a, b)" gives "a_b".
            separate = !name.empty();
            continue;
        }
        if (separate) name += '_';
        separate = false;
        name += c;
    }
    return name;
}
