#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The rows of the simplified catalogue of one product group (the temporary
// table tTemp): one record per printed part, numbered in insertion order,
// then sorted by family label and linked to the families through it.
class TabelaExportacao
{
public:
    struct Registro
    {
        int INDICE = 0;
        QString IMPRESSAO;
        QString DESCRICAO;
        QString COMPLEMENTO_SUBGRUPO;
        QString NUM_TELKA;
        QString REPARO;
        QString REFERENCIAS;
        QString APLICACOES;
    };

    // Empties the table and starts the numbering again (ContadorIndice = 0).
    void Limpa();
    // Stores the record: INDICE takes the next number and every empty field
    // is stored as "_".
    void Grava(Registro r);
    int ContadorIndice() const { return m_contador; }
    int Tamanho() const { return int(m_registros.size()); }

    // Sorts by IMPRESSAO then INDICE; from then on Linhas finds a family's rows.
    void Ordena();
    // The rows whose IMPRESSAO equals the family's, in INDICE order.
    std::pair<int, int> Linhas(const QString &impressao) const;
    const Registro &Linha(int i) const { return m_registros[size_t(i)]; }

    // A field as shown: "_" displays as an empty text.
    static QString Mostra(const QString &valor);

private:
    std::vector<Registro> m_registros;
    QHash<QString, std::pair<int, int>> m_faixas;
    int m_contador = 0;
};

// The text columns of a part row.
namespace exportacao {

struct Reparo
{
    QString numero; // formatted
    QString descricao;
};
struct Referencia
{
    QString abrev;
    QString numero;
};
struct Aplicacao
{
    QString fabricante; // the manufacturer's abbreviation
    QString veiculo;
};

// One kit a line: number + " - " + description, no final line break.
QString TextoReparos(const QList<Reparo> &reparos);
// "Substituído por" (already translated) + the substitute's number when the
// part has one, else one cross reference a line.
QString TextoReferencias(const QString &substitutoPor, const QString &numeroSubstituto,
                         const QList<Referencia> &referencias);
// Consecutive vehicles of a manufacturer on one line, joined by " / ".
QString TextoAplicacoes(const QList<Aplicacao> &aplicacoes);

// The text that replaces "/*IMPRESSO*/" in the family, subgroup and part
// queries; the kits' query takes it with "RE." for "PE.".
QString FiltroImpresso(bool abr, bool ala);

} // namespace exportacao
