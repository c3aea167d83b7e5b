#pragma once

#include <QString>

struct FolderViewSettings;

// Creates in `targetFolder` a shortcut to the entry `sourceName` of
// `sourceFolder`, under the first free name of its series ("Shortcut to
// Notes.lnk", "Shortcut to Notes (2).lnk", ... up to 511 tries; without the
// "Shortcut to" when the settings say so). When every name is taken nothing is
// created, and nothing is said.
void MakeShortcut(const FolderViewSettings& settings, const QString& targetFolder,
                  const QString& sourceFolder, const QString& sourceName);
