#include "RecordSetOpen.h"

#include "MessageBox.h"

namespace {

// Shows why the set did not open, as the store says it.
bool ShowFailure(const RecordSet& set, bool opened) {
    if (!opened) ShowMessageBox(set.lastError(), MessageBoxFlags::OkOnly, QStringLiteral("错误"));
    return opened;
}

}  // namespace

bool RecordSetOpen(RecordSet& set, const QString& table) {
    return ShowFailure(set, set.openTable(table));
}

bool RecordSetOpen(RecordSet& set, const Selection& selection) {
    return ShowFailure(set, set.openSelection(selection));
}
