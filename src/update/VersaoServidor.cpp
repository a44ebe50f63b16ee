/*
 * Parses the server's three-line version file and turns it, with this program's own version
 * values, into an update decision. It also provides the five-day rule for the automatic check.
 */
#include "VersaoServidor.h"

#include "db/TextCodec.h"

#include <QStringList>

QString VersaoServidor::carimbo() const
{
    QString s = linha1;
    // Every X of either case is removed, not only the leading verifier: "X abcx " becomes " abc "
    // and then "abc".
    s.remove(QLatin1Char('X'), Qt::CaseInsensitive);
    return s.trimmed();
}

int VersaoServidor::pacoteImagens(bool *ok) const
{
    return linha3.trimmed().toInt(ok, 10);
}

VersaoServidor LeVersaoServidor(const QByteArray &conteudo)
{
    QString texto = db::decodeText(conteudo);
    // CR LF is replaced first and lone CR after, so a CR LF file does not gain an empty line
    // between each pair of lines.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // value() gives an empty string for an index past the end, so a short or empty file still
    // yields three fields.
    return VersaoServidor{linhas.value(0), linhas.value(1), linhas.value(2)};
}

DecisaoAtualizacao DecideAtualizacao(const VersaoServidor &versao, const QString &versaoPrograma,
                                     const QString &versaoDataHora, int versaoNumero)
{
    if (!versao.temVerificador())
        return DecisaoAtualizacao::SemVerificador;
    if (versao.naoVerificada())
        return DecisaoAtualizacao::NaoVerificada;
    if (versao.linha2 != versaoPrograma)
        return DecisaoAtualizacao::ProgramaDesatualizado;
    if (versao.carimbo() == versaoDataHora.trimmed() && versao.linha3 == QString::number(versaoNumero))
        return DecisaoAtualizacao::Atualizado;
    return DecisaoAtualizacao::Disponivel;
}

bool PrazoVerificacaoVencido(const QDate &hoje, const QDate &ultimaVerificacao)
{
    // qAbs makes a last check dated five or more days in the future count as expired too; four
    // days apart does not.
    return qAbs(ultimaVerificacao.daysTo(hoje)) >= 5;
}
