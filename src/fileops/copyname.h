#pragma once

#include <QString>

// Where a copy of `name` goes in its own folder `target`: "copy of NAME",
// else the first free "copy (N) of NAME" for N from 2 to 511, else the one
// with 511, which is then in the way like any existing target.
QString CopyDestination(const QString& target, const QString& name);
