#pragma once

#include "platform/Download.h"

#include <QString>

#include <functional>

// Where a run takes the version file and the packages from: the update
// server (base address ending with "/") or a folder that holds the same
// files (a USB stick, a network share). Both write the file under a
// temporary name and replace the target only when it arrived whole.
class OrigemPacotes
{
public:
    using Progresso = std::function<void(qint64 recebido, qint64 total)>;

    static OrigemPacotes Servidor(const QString &enderecoBase);
    static OrigemPacotes Pasta(const QString &pasta);

    bool ehPasta() const { return m_pasta; }
    // The base address or the folder (ending with "/").
    QString base() const { return m_base; }
    QString endereco(const QString &nome) const { return m_base + nome; }

    // Fetches nome into destino; false with the reason in erro. maxBytes
    // caps the size (-1 none); stallMs bounds a server that stops sending.
    bool busca(const QString &nome, const QString &destino, const Progresso &progresso, qint64 maxBytes,
               int stallMs, QString *erro) const;

private:
    bool copia(const QString &origem, const QString &destino, const Progresso &progresso, qint64 maxBytes,
               QString *erro) const;

    QString m_base;
    bool m_pasta = false;
};
