#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What a host folder holds, for comparing trees byte for byte: each path
// below it ("/"-separated) with "file:" and the bytes, "link:" and the
// target, or "folder".
QMap<QByteArray, QByteArray> snapshotTree(const QByteArray& hostFolder);

// Writes a file, creating its folders.
void writeHostFile(const QByteArray& hostPath, const QByteArray& content);

// Bytes that compress the way real files do: text, runs and repeats.
QByteArray compressibleBytes(int size, unsigned seed);
QByteArray randomBytes(int size, unsigned seed);
