/*
 * Each presence flag is true when loading succeeds, and the loaded library is released at once.
 */
#include "archive/archiverlibs.h"

#include "archive/archiveformat.h"
#include "platform/library.h"

ArchiverLibs ArchiverLibs::find() {
    ArchiverLibs libs;
    libs.lha = Library::load(archiveFormat(1).library) != nullptr;
    libs.zip = Library::load(archiveFormat(2).library) != nullptr;
    return libs;
}
