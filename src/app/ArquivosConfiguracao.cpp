#include "ArquivosConfiguracao.h"
#include "Globais.h"
#include "RotinasArquivos.h"
#include "RotinasTexto.h"

#include "platform/Download.h"

#include <QFileInfo>
#include <QUrl>

namespace {
// The settings an installation's administrator lays out beside the program
// (conf.sis, url.sis, Param.sis).
QString arquivo(const QString &pasta, const char *nome)
{
    QString dir = pasta.isEmpty() ? PastaPrograma() : pasta;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QString::fromLatin1(nome);
}

// The user's own choices: beside the program, or in the user's folder of an
// installed program.
QString arquivoUsuario(const QString &pasta, const char *nome)
{
    return pasta.isEmpty() ? ArquivoEstado(QString::fromLatin1(nome)) : arquivo(pasta, nome);
}
} // namespace

QString ConfSis::bancoImagens() const
{
    return SubstituiTexto(bancoDados, QStringLiteral("TELKA.FDB"), QStringLiteral("IMG.FDB"));
}

ConfSis LerConfSis(const QString &pasta)
{
    const QString path = arquivo(pasta, "conf.sis");
    ConfSis conf;
    conf.existe = QFileInfo::exists(path);
    if (!conf.existe)
        return conf;
    conf.bancoDados = LerArquivoTexto(path, 0);
    conf.caminhoBancoRede = LerArquivoTexto(path, 1);
    conf.caminhoProgramaRede =
        SubstituiTexto(LerArquivoTexto(path, 2), QStringLiteral("TELKA.exe"), QStringLiteral("Catalogo.exe"));
    return conf;
}

bool ParamSisVirtualEntrada(const QString &arquivoPrograma)
{
    // The file is found by putting "Param.sis" in place of the program's own
    // name, so a program file named otherwise never finds it.
    const QFileInfo info(arquivoPrograma);
    QString nome = info.fileName();
    QString alvo = SubstituiTexto(nome, QStringLiteral("Catalogo.exe"), QStringLiteral("Param.sis"));
    if (alvo == nome && nome.compare(QStringLiteral("Catalogo"), Qt::CaseInsensitive) == 0)
        alvo = QStringLiteral("Param.sis");
    if (alvo == nome)
        return false;
    return LerArquivoTexto(info.path() + QLatin1Char('/') + alvo, -1) == QStringLiteral("1");
}

bool ParamSisVirtual(const QString &pasta)
{
    return LerArquivoTexto(arquivo(pasta, "Param.sis"), 0) == QStringLiteral("1");
}

void GravaParamSis(bool virtualLigado, const QString &pasta)
{
    GravarArquivoTexto(virtualLigado ? QStringLiteral("1") : QStringLiteral("0"),
                       arquivo(pasta, "Param.sis"));
}

QString LerLangSis(const QString &pasta)
{
    return LerArquivoTexto(arquivoUsuario(pasta, "lang.sis"), -1);
}

void GravaLangSis(const QString &sufixo, const QString &pasta)
{
    GravarArquivoTexto(sufixo, arquivoUsuario(pasta, "lang.sis"));
}

QString LerUrlSis(const QString &pasta)
{
    // The address is fetched from: anything but a web address is ignored.
    const QString url = LerArquivoTexto(arquivo(pasta, "url.sis"), -1);
    return platform::enderecoWeb(QUrl(url)) ? url : QString();
}

void GravaUrlSis(const QString &url, const QString &pasta)
{
    GravarArquivoTexto(url, arquivo(pasta, "url.sis"));
}

bool ExisteVersionTxt(const QString &pasta)
{
    return QFileInfo::exists(arquivoUsuario(pasta, "Version.txt"));
}

void GravaVersionTxt(const QString &versaoArquivo, int versaoNumero, const QString &pasta)
{
    GravarArquivoTexto(versaoArquivo + QLatin1Char('-') + QString::number(versaoNumero),
                       arquivoUsuario(pasta, "Version.txt"));
}
