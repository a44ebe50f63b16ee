#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

// A user's report of an error in a catalogue entry, as it waits to be sent.
struct RelatoErro
{
    QString id;   // unique, so that a confirmed report leaves the queue alone
    QString tipo; // "P" part, "R" kit, "C" component, "V" vehicle
    int chave = 0;
    QString numero;
    QString versaoDados; // the catalogue's VERSAO_DATA_HORA
    QString idioma;      // "POR", "ESP" or "ING"
    QString versaoPrograma;
    QString texto;
    QDateTime data;
    QByteArray captura; // PNG, empty when the user left it out
};

// The reports not yet confirmed by the maker's server, in one file beside
// the user's other files. Every change re-reads the file under its lock
// file and replaces it atomically, so copies of the program sharing the
// folder neither lose nor repeat each other's reports; a report leaves the
// file only after the server confirmed it.
class FilaRelatos
{
public:
    explicit FilaRelatos(const QString &arquivo);

    static QString ArquivoPadrao();
    QString arquivo() const { return m_arquivo; }

    // Queues the report (a new id when it has none). Throws
    // std::runtime_error when the file cannot be written.
    void Adiciona(RelatoErro relato);
    // The queued reports, oldest first. A file that does not read is kept
    // aside as "<file>.bad" by the next change and counts as empty.
    QVector<RelatoErro> Pendentes() const;

    // Sends every queued report by HTTP POST to endereco, each removed once
    // the server answered it with status 200 and the body "OK". Stops at the
    // first failure (the server is unreachable or refused). Returns how many
    // were confirmed.
    int Envia(const QString &endereco, int esperaMs = 15000);

    // The address reports go to, from the update server's base address.
    static QString EnderecoEnvio(const QString &base);
    // One report as the form fields of a POST, the capture as a PNG file part.
    static QByteArray CorpoEnvio(const RelatoErro &relato, const QByteArray &fronteira);
    // Sends one report; true only when the server confirmed it.
    static bool EnviaRelato(const QString &endereco, const RelatoErro &relato, int esperaMs);

private:
    template <class F> void alteraTravado(F altera);
    bool le(QVector<RelatoErro> &relatos) const;
    void grava(const QVector<RelatoErro> &relatos) const;

    QString m_arquivo;
};
