#pragma once

#include <QString>

class Registry;

// The name the device's root is shown with: "My Handheld PC", unless the
// registry names it otherwise. Worked out once per run.
const QString& RootDisplayName(Registry& registry);
const QString& RootDisplayName();
