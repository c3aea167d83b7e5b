#pragma once

#include "platform/registry.h"

#include <QString>

// The registry's usual text form:
//   [HKEY_CURRENT_USER\Software\Key]
//   "Name"="text"   "Count"=dword:0000000c   "Blob"=hex:01,02   @="default"
// with "[-KEY]" and "Name"=- deleting on import.

// Exports `keyPath` ("HKEY_CURRENT_USER\Software\..."), or every root when it
// is empty. Fails (returns nothing) when the key does not exist.
std::optional<QString> exportRegText(Registry& registry, const QString& keyPath);

struct RegImportResult {
    bool ok = false;
    int line = 0; // the offending line when not ok
    QString error;
};

// Applies the whole text as one transaction: either every line takes effect or none.
RegImportResult importRegText(Registry& registry, const QString& text);
