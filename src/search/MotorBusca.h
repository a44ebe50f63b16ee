#pragma once

#include "IndiceBusca.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>

class QThread;

namespace db {
class Database;
}

// The outcome of one search: the index's hits (display rows are read later,
// for the rows shown) or, before the index is ready, the rows of the search
// query itself.
struct ResultadoMotor
{
    int geracao = 0;
    bool peloIndice = false;
    QVector<AcertoBusca> acertos;
    // The best matches of the typed number, listed before acertos.
    QVector<AcertoBusca> melhores;
    QStringList campos;
    QVector<QVariantList> linhas;
    QString erro; // the engine's message when the search failed
};
Q_DECLARE_METATYPE(ResultadoMotor)

// Runs quick searches away from the user-interface thread, each on an
// attachment of its own: through the in-memory index once it is prepared
// (in the background, from its cache file beside the program when that
// still matches the catalogue), through the search query until then. A new
// search supersedes the one still running, which is cancelled.
class MotorBusca : public QObject
{
    Q_OBJECT
public:
    // banco names the catalogue: its file name is read at each search and
    // preparation, so it may be set after the engine is made. arquivoCache
    // (with the shared one of a company installation before it)
    // is where the prepared index is kept between runs.
    MotorBusca(db::Database *banco, const QString &arquivoCache, QObject *parent = nullptr);
    ~MotorBusca() override;

    // Loads or builds the index in the background; indicePronto() follows.
    void preparaIndice();
    bool temIndice() const;
    std::shared_ptr<const IndiceBusca> indice() const;

    // Starts a search and returns its number; resultado() brings it back,
    // unless a later search superseded it. modelo is the search query as the
    // program runs it (placeholder still in it).
    int busca(const QString &padrao, const QString &modelo, const QString &sufixo, const QString &mercado);
    // Abandons the running search, if any.
    void cancela();
    int geracaoAtual() const { return m_geracao.load(); }

    // Waits (keeping the events running) until the search of that number
    // has come back or was superseded; for callers that must act on it now.
    bool aguarda(int geracao, int limiteMs = 60000);

signals:
    void indicePronto();
    void falhaIndice(const QString &mensagem);
    void resultado(const ResultadoMotor &resultado);

private:
    class Trabalhador;

    db::Database *m_banco;
    QString m_arquivoCache;
    std::atomic_int m_geracao{0};
    std::atomic_int m_ultimaEntregue{0};
    mutable std::mutex m_mutex;
    std::shared_ptr<const IndiceBusca> m_indice;
    std::atomic_bool m_cancelaIndice{false};
    QThread *m_threadBusca = nullptr;
    QThread *m_threadIndice = nullptr;
    Trabalhador *m_trabalhador = nullptr;
};
