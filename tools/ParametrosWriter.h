#pragma once

#include <QString>

namespace db {
class Database;
}

namespace tools {

// Writes the one-row parameters record (branding pictures per language, rich
// texts of the home and help pages, news tiles, documents, switches, version
// and the translation dictionary) and the tooltip labels.
class ParametrosWriter
{
public:
    explicit ParametrosWriter(db::Database &database) : m_database(database) {}

    void write();

    // The translation dictionary, lines "[português][espanhol][english]"
    // separated by CR LF.
    static QString dictionary();

private:
    void labels();

    db::Database &m_database;
};

} // namespace tools
