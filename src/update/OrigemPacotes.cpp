/*
 * Fetches one named package file, either from a server base address or from a local folder.
 * Servidor and Pasta build the two kinds of origin. busca chooses the path: a folder origin copies
 * with copia, and a server origin downloads with a size limit and a stall time. Both report
 * failure as false with a message rather than by throwing.
 */
#include "OrigemPacotes.h"

#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

OrigemPacotes OrigemPacotes::Servidor(const QString &enderecoBase)
{
    OrigemPacotes o;
    o.m_base = enderecoBase;
    return o;
}

OrigemPacotes OrigemPacotes::Pasta(const QString &pasta)
{
    OrigemPacotes o;
    o.m_pasta = true;
    // cleanPath drops any trailing slash, and exactly one is added back, so "pacotes/" and
    // "pacotes" both become "pacotes/".
    o.m_base = QDir::cleanPath(pasta) + QLatin1Char('/');
    return o;
}

bool OrigemPacotes::busca(const QString &nome, const QString &destino, const Progresso &progresso,
                          qint64 maxBytes, int stallMs, QString *erro) const
{
    // A folder copy has no stall limit; stallMs is used only for the server.
    if (m_pasta)
        return copia(endereco(nome), destino, progresso, maxBytes, erro);
    try {
        return platform::download(endereco(nome), destino, true, progresso,
                                  platform::DownloadLimits{maxBytes, stallMs});
    } catch (const platform::PlatformError &e) {
        *erro = e.message();
        return false;
    }
}

bool OrigemPacotes::copia(const QString &origem, const QString &destino, const Progresso &progresso,
                          qint64 maxBytes, QString *erro) const
{
    const QFileInfo info(origem);
    if (!info.isFile()) {
        *erro = QStringLiteral("Arquivo não encontrado: %1").arg(origem);
        return false;
    }
    const qint64 total = info.size();
    // A negative maxBytes means no limit. The size is checked before any byte is copied.
    if (maxBytes >= 0 && total > maxBytes) {
        *erro = QStringLiteral("O arquivo excede o tamanho máximo de %1 bytes: %2").arg(maxBytes).arg(origem);
        return false;
    }
    QFile entrada(origem);
    // QSaveFile writes to a temporary file, so every early return below leaves the destination
    // untouched.
    QSaveFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("Não foi possível ler %1: %2").arg(origem, entrada.errorString());
        return false;
    }
    if (!saida.open(QIODevice::WriteOnly)) {
        *erro = QStringLiteral("Não foi possível gravar %1: %2").arg(destino, saida.errorString());
        return false;
    }
    qint64 copiado = 0;
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 n = entrada.read(bloco.data(), bloco.size());
        if (n < 0) {
            *erro = QStringLiteral("Não foi possível ler %1: %2").arg(origem, entrada.errorString());
            return false;
        }
        if (n == 0)
            break;
        // The limit is checked again on the running count, because the source may grow after its
        // size was read.
        copiado += n;
        // The file may grow while it is read (a share still being written).
        if (maxBytes >= 0 && copiado > maxBytes) {
            *erro =
                QStringLiteral("O arquivo excede o tamanho máximo de %1 bytes: %2").arg(maxBytes).arg(origem);
            return false;
        }
        if (saida.write(bloco.constData(), n) != n) {
            *erro = QStringLiteral("Não foi possível gravar %1: %2").arg(destino, saida.errorString());
            return false;
        }
        // total is the size seen before copying, so copiado can exceed it if the file grows.
        if (progresso)
            progresso(copiado, total);
    }
    // Only commit puts the copy in place of the destination.
    if (!saida.commit()) {
        *erro = QStringLiteral("Não foi possível gravar %1: %2").arg(destino, saida.errorString());
        return false;
    }
    return true;
}
