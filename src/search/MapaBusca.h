#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>

namespace db {
class Database;
}

// How the database prepares a text for the quick search, byte by byte:
// UPPER, and the accent procedure applied to UPPER. Read from the database
// itself, one probe per byte, once the procedure's text shows it replaces
// single characters only, and checked on probes of every pair of bytes, so
// that preparing the catalogue's texts needs no call to the procedure for
// each row. A procedure that does not work byte by byte gives no map.
class MapaBusca
{
public:
    // Null when the database's preparation is not a byte-by-byte mapping.
    static std::unique_ptr<MapaBusca> deriva(db::Database &database);
    // True when a procedure body only replaces single characters, one
    // REPLACE after another: then it maps every text character by character.
    static bool procedimentoPorCaractere(const QString &fonte);

    // The text as UPPER(text) gives it.
    void maiusculo(QByteArrayView texto, QByteArray &saida) const;
    // The text as the accent procedure gives UPPER(text); semEspacos first
    // takes the blanks out, as REPLACE(text, ' ', '') does.
    void semAcentos(QByteArrayView texto, bool semEspacos, QByteArray &saida) const;

    // A byte the engine refuses to upper-case: the search query fails on a
    // text holding it, so no row holding it can be checked against it.
    bool recusado(char b) const { return m_recusados[size_t(static_cast<unsigned char>(b))]; }

private:
    MapaBusca() = default;

    struct Tabela
    {
        std::array<QByteArray, 256> bytes;
        // Every byte gives one byte: the common case, done by table lookup.
        bool umPorUm = true;
        std::array<char, 256> um{};
        void fecha();
        void aplica(QByteArrayView texto, bool semEspacos, QByteArray &saida) const;
    };
    Tabela m_maiusculo;
    Tabela m_semAcentos;
    std::array<bool, 256> m_recusados{};
};
