#pragma once

class AppFrame;

// Runs the options sheet over the main window's settings. `rebuildIcons` is
// cleared first and set by the sheet's Icons page; when set, both icon caches
// are built again, whichever button closed the sheet. After a confirmed sheet
// (or a rebuild) the new settings show at once: the preferred applications,
// the system folders (the tree read again for a new Start Menu name), the
// details style and the listing of the folder shown.
// 1 then, 0 for a cancelled sheet.
int ShowOptions(AppFrame& frame, bool& rebuildIcons);
