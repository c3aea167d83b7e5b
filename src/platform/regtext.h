#pragma once

#include "platform/registry.h"

#include <QString>

class QIODevice;

// The registry's usual text form:
//   [HKEY_CURRENT_USER\Software\Key]
//   "Name"="text"   "Count"=dword:0000000c   "Blob"=hex:01,02   @="default"
// with "[-KEY]" and "Name"=- deleting on import. Both directions stream, so a
// large value costs a small multiple of its own size.

struct RegExportResult {
    bool ok = false;
    QString error; // when not ok
};

// Writes `keyPath` ("HKEY_CURRENT_USER\Software\...") with everything below
// it, or every root when it is empty, to `out` as UTF-8. Nothing is written
// when the key does not exist.
RegExportResult exportRegText(Registry& registry, const QString& keyPath, QIODevice& out);

struct RegImportResult {
    bool ok = false;
    int line = 0; // the offending line when not ok
    QString error;
};

// Applies the text read from `in` (UTF-8, or UTF-16 with a byte-order mark)
// as one transaction: either every line takes effect or none.
RegImportResult importRegText(Registry& registry, QIODevice& in);
