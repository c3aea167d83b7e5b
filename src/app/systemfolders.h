#pragma once

struct AppSettings;

// Sets the system folder paths to the device's defaults and derives the
// special names from them.
void setDefaultPaths(AppSettings& settings);
