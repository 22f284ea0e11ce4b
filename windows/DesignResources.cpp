#include "DesignResources.h"

#include <QtGlobal>

// The resources register under the name of designs.qrc, from outside any namespace.
void InitDesignResources() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Q_INIT_RESOURCE(designs);
}
