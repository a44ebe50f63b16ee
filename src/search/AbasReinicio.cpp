/*
 * Turns the workspace's open product tabs into one command-line argument and back, then reopens
 * them. AbasAbertas collects kind and key pairs, Argumentos joins them into the argument,
 * LeArgumentos parses them out of the new copy's arguments, and Reabre opens each through
 * AreaAbas. The active tab is listed last so that, reopened in order, it is the one left shown.
 */
#include "AbasReinicio.h"
#include "AreaAbas.h"

#include <QTabWidget>

namespace abasreinicio {

namespace {

const QString kPrefixo = QStringLiteral("--abas=");

} // namespace

QList<Aba> AbasAbertas(const AreaAbas *abas)
{
    QList<Aba> lista;
    const TProdutoTabSheet *ativa = dynamic_cast<TProdutoTabSheet *>(abas->pagPrincipal->currentWidget());
    for (TProdutoTabSheet *aba : abas->AbasProduto()) {
        // Tabs with a key of 0 or less are skipped, and the active tab is held back here so it can
        // be added last.
        if (aba != ativa && abas->AbaVisivel(aba) && aba->Chave > 0)
            lista << Aba(aba->tipo(), aba->Chave);
    }
    if (ativa && ativa->Chave > 0)
        lista << Aba(ativa->tipo(), ativa->Chave);
    return lista;
}

QStringList Argumentos(const QList<Aba> &abas)
{
    if (abas.isEmpty())
        return {};
    QStringList partes;
    for (const Aba &a : abas)
        partes << QStringLiteral("%1:%2").arg(int(a.first)).arg(a.second);
    return {kPrefixo + partes.join(u',')};
}

QList<Aba> LeArgumentos(const QStringList &argumentos)
{
    QList<Aba> lista;
    for (const QString &arg : argumentos) {
        if (!arg.startsWith(kPrefixo))
            continue;
        for (const QString &parte : arg.mid(kPrefixo.size()).split(u',', Qt::SkipEmptyParts)) {
            bool okTipo = false, okChave = false;
            const int tipo = parte.section(u':', 0, 0).toInt(&okTipo);
            // A part without a colon gives an empty key, toInt fails and the part is skipped.
            const int chave = parte.section(u':', 1, 1).toInt(&okChave);
            // Only kinds from Peca up to but not including SubGrupo pass, so a subgroup entry
            // never comes back from here.
            if (okTipo && okChave && chave > 0 && tipo >= int(TipoAba::Peca) && tipo < int(TipoAba::SubGrupo))
                lista << Aba(TipoAba(tipo), chave);
        }
    }
    return lista;
}

void Reabre(AreaAbas *abas, const QList<Aba> &lista)
{
    for (const Aba &a : lista) {
        switch (a.first) {
        case TipoAba::Peca:
            abas->AbrirPeca(a.second);
            break;
        case TipoAba::Reparo:
            abas->AbrirReparo(a.second);
            break;
        case TipoAba::Componente:
            abas->AbrirComponente(a.second);
            break;
        case TipoAba::Veiculo:
            abas->AbrirVeiculo(a.second);
            break;
        case TipoAba::Fabricante:
            abas->AbrirFabricante(a.second);
            break;
        // No SubGrupo entry survives LeArgumentos; the case keeps the switch complete.
        case TipoAba::SubGrupo:
            break;
        }
    }
}

} // namespace abasreinicio
