#include "MapaBusca.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "db/TextCodec.h"
#include "db/Transaction.h"

#include <QRegularExpression>
#include <QVariantList>

void MapaBusca::Tabela::fecha()
{
    umPorUm = true;
    for (int b = 0; b < 256; ++b) {
        if (bytes[size_t(b)].size() != 1)
            umPorUm = false;
        else
            um[size_t(b)] = bytes[size_t(b)][0];
    }
}

void MapaBusca::Tabela::aplica(QByteArrayView texto, bool semEspacos, QByteArray &saida) const
{
    saida.clear();
    if (umPorUm) {
        saida.resize(texto.size());
        char *d = saida.data();
        qsizetype n = 0;
        for (const char c : texto) {
            if (semEspacos && c == ' ')
                continue;
            d[n++] = um[size_t(static_cast<unsigned char>(c))];
        }
        saida.truncate(n);
        return;
    }
    for (const char c : texto) {
        if (semEspacos && c == ' ')
            continue;
        saida.append(bytes[size_t(static_cast<unsigned char>(c))]);
    }
}

void MapaBusca::maiusculo(QByteArrayView texto, QByteArray &saida) const
{
    m_maiusculo.aplica(texto, false, saida);
}

void MapaBusca::semAcentos(QByteArrayView texto, bool semEspacos, QByteArray &saida) const
{
    m_semAcentos.aplica(texto, semEspacos, saida);
}

bool MapaBusca::procedimentoPorCaractere(const QString &fonte)
{
    // Comments out, blanks folded; the literals keep their letters.
    QString texto = fonte;
    static const QRegularExpression comentarios(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"),
                                                QRegularExpression::DotMatchesEverythingOption);
    texto.remove(comentarios);
    texto = texto.simplified();
    // BEGIN out = in; [IF (out IS NOT NULL) THEN BEGIN] out = REPLACE(out,
    // 'one character', 'anything'); ... [END] SUSPEND; END
    static const QRegularExpression forma(
        QStringLiteral("^(?:AS )?BEGIN (\\w+) ?= ?(\\w+) ?; ?"
                       "(?:IF ?\\( ?\\1 IS NOT NULL ?\\) ?THEN ?BEGIN ?(?<se>))?"
                       "(?:\\1 ?= ?REPLACE ?\\( ?\\1 ?, ?'(?:[^']|'')' ?, ?'(?:[^']|'')*' ?\\) ?; ?)*"
                       "(?:END ?(?<fimse>))?SUSPEND ?; ?END ?;?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return false;
    // The IF's BEGIN and END come in pairs.
    return (m.capturedStart(QStringLiteral("se")) < 0) == (m.capturedStart(QStringLiteral("fimse")) < 0);
}

std::unique_ptr<MapaBusca> MapaBusca::deriva(db::Database &database)
{
    // A map is only taken when the procedure's own text shows it works
    // character by character: only then do probes of single characters
    // tell what it does to any text.
    try {
        db::Statement fonte(&database, database.defaultTransaction());
        fonte.prepare(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                                     "WHERE RDB$PROCEDURE_NAME = 'REMOVE_ACENTOS_MODRI'"));
        fonte.open();
        QVariantList row;
        const bool temFonte = fonte.fetch(row) && procedimentoPorCaractere(row.value(0).toString());
        fonte.close();
        if (!temFonte)
            return nullptr;
    } catch (const db::DatabaseError &) {
        return nullptr;
    }
    // The probe goes in as the catalogue's texts do: a VARCHAR of the
    // database's character set, upper-cased, then through the procedure.
    db::Statement s(&database, database.defaultTransaction());
    s.prepare(QStringLiteral("SELECT UPPER(CAST(:T AS VARCHAR(1000))), (SELECT PS_TEXTO FROM "
                             "REMOVE_ACENTOS_MODRI(UPPER(CAST(:T AS VARCHAR(1000))))) FROM RDB$DATABASE"));
    enum Sonda
    {
        Preparado,
        Nulo,
        Recusado // a byte the engine cannot upper-case in its character set
    };
    const auto prepara = [&s](const QByteArray &texto, QByteArray &maiusculo, QByteArray &semAcentos) {
        QVariantList row;
        try {
            s.setParam(QStringLiteral("T"), db::decodeText(texto));
            s.open();
            const bool ok = s.fetch(row) && !row.value(0).isNull() && !row.value(1).isNull();
            s.close();
            if (!ok)
                return Nulo;
        } catch (const db::DatabaseError &) {
            if (s.isOpen())
                s.close();
            return Recusado;
        }
        maiusculo = db::encodeText(row.value(0).toString());
        semAcentos = db::encodeText(row.value(1).toString());
        return Preparado;
    };

    std::unique_ptr<MapaBusca> mapa(new MapaBusca);
    try {
        // A byte the engine refuses (UPPER has no letter for it in the
        // character set) makes the search query itself fail on any text
        // holding it; the map keeps it as it is. Byte 0 cannot be probed
        // inside a text; a catalogue text holding it is caught by the check
        // on the catalogue's own rows.
        QByteArray aceitos;
        for (int b = 0; b < 256; ++b) {
            QByteArray &m = mapa->m_maiusculo.bytes[size_t(b)];
            QByteArray &sa = mapa->m_semAcentos.bytes[size_t(b)];
            const Sonda r = b == 0 ? Preparado : prepara(QByteArray(1, char(b)), m, sa);
            if (r == Nulo)
                return nullptr;
            if (r == Recusado)
                mapa->m_recusados[size_t(b)] = true;
            if (b == 0 || r == Recusado)
                m = sa = QByteArray(1, char(b));
            else
                aceitos.append(char(b));
        }
        if (aceitos.size() < 128)
            return nullptr;
        mapa->m_maiusculo.fecha();
        mapa->m_semAcentos.fecha();

        // Every ordered pair of bytes side by side: a rule that looks at a
        // neighbour (two letters replaced together, a letter changed by the
        // next one) shows here.
        QByteArray sonda, maiusculo, semAcentos, esperadoM, esperadoS;
        for (const char a : std::as_const(aceitos)) {
            sonda.clear();
            for (const char b : std::as_const(aceitos)) {
                sonda.append(a);
                sonda.append(b);
            }
            if (prepara(sonda, maiusculo, semAcentos) != Preparado)
                return nullptr;
            mapa->maiusculo(sonda, esperadoM);
            mapa->semAcentos(sonda, false, esperadoS);
            if (maiusculo != esperadoM || semAcentos != esperadoS)
                return nullptr;
        }
        database.defaultTransaction()->commit();
    } catch (const db::DatabaseError &) {
        try {
            database.defaultTransaction()->rollback();
        } catch (const db::DatabaseError &) {
        }
        return nullptr;
    }
    return mapa;
}
