#pragma once

// Registers the resources of the designs library (pictures, the description text, the style
// sheet), once however often it is called. The library is static: its resources are kept in the
// link only by this call.
void InitDesignResources();
