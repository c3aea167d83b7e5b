#pragma once

#include "platform/filetime.h"

#include <QString>

#include <cstdint>
#include <memory>

enum ItemKind : std::int32_t { ParentLink = 0, Folder = 1, File = 2 };

// A column text made the first time the list asks for it. Only the rows a
// view has drawn hold one, so an empty cache is a single null pointer.
class CachedText {
public:
    CachedText() = default;
    CachedText(const CachedText& other)
        : m_text(other.m_text ? std::make_unique<QString>(*other.m_text) : nullptr) {}
    CachedText(CachedText&&) noexcept = default;
    CachedText& operator=(const CachedText& other) {
        if (this != &other)
            m_text = other.m_text ? std::make_unique<QString>(*other.m_text) : nullptr;
        return *this;
    }
    CachedText& operator=(CachedText&&) noexcept = default;
    CachedText& operator=(const QString& text) {
        m_text = std::make_unique<QString>(text);
        return *this;
    }

    // Made again when next asked for.
    void clear() { m_text.reset(); }
    bool isNull() const { return !m_text || m_text->isNull(); }
    operator QString() const { return m_text ? *m_text : QString(); }

private:
    std::unique_ptr<QString> m_text;
};

// One entry of the folder list. The four texts are built the first time the
// list asks for them and kept until the list is cleared.
struct FileItem {
    QString folder; // the folder holding the entry ("" for entries of the root)
    QString name;
    FileTime time = 0; // files: local last-write time; folders: creation time as reported
    std::uint32_t size = 0;
    ItemKind kind = File;
    std::uint32_t attributes = 0;
    std::int32_t iconIndex = -1; // -1: ask the icon cache
    bool cut = false;            // taken by Cut: shown dimmed until listed again

    CachedText displayName;
    CachedText sizeText;
    CachedText typeText;
    CachedText dateText;
};
