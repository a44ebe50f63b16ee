#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QLabel;

namespace db {
class Dataset;
class TDM;
} // namespace db

// Usage statistics: counts openings of products, main functions and news
// tiles in the CLICKS table and sends them to the maker's endpoint when the
// program ends.
class Estatisticas : public QObject
{
    Q_OBJECT
public:
    explicit Estatisticas(db::TDM *dm, QObject *parent = nullptr);

    // Opens tClicks (the database start-up does this once connected).
    void AbreClicks();

    // Counts one event; exactly one of the arguments is meaningful: a version
    // text, a product key (> 0, with its type "P", "R" or "C" and number), an
    // option code (> 0) or a tile number (> 0).
    void ContaClique(int chaveProduto, const QString &tipoProduto, const QString &versao, int infomer,
                     int opcao, const QString &numeroProduto);
    void ContaProduto(int chave, const QString &tipo, const QString &numero)
    {
        ContaClique(chave, tipo, {}, 0, 0, numero);
    }
    void ContaOpcao(int opcao) { ContaClique(0, {}, {}, 0, opcao, {}); }
    void ContaInfomer(int infomer) { ContaClique(0, {}, {}, infomer, 0, {}); }
    void ContaVersao(const QString &versao) { ContaClique(0, {}, versao, 0, 0, {}); }

    // Sends the counts in requests of under 1000 characters and deletes what
    // was sent. Returns true when everything was sent (or nothing was due).
    bool EnviaCliques();

    // The main window's restart flag: while it is set nothing is sent.
    void setReiniciando(std::function<bool()> reiniciando) { m_reiniciando = std::move(reiniciando); }
    // The bottom bar's status label, shown while the counts are sent.
    void setRotuloStatus(QLabel *lblAtu) { m_lblAtu = lblAtu; }

    // One row of CLICKS as it is sent ("P|...", "O|...", "I|...", "V|..."),
    // empty for a row that carries nothing.
    static QString ItemClique(int chaveProduto, const QString &tipoProduto, int opcao, int infomer,
                              int chaveInfomer, int clicks, const QString &versao, const QString &data);

    // The request of one batch, each query value percent-encoded.
    static QString EnderecoEnvio(const QString &base, const QString &email, const QString &links);

    db::Dataset *tClicks;

private:
    void tClicksAfterPost();
    void insereLinha(const std::function<void()> &preenche);
    void apagaLinhas(int ateChave);
    bool envia(const QString &base, const QString &email, const QString &links);

    db::TDM *m_dm;
    QLabel *m_lblAtu = nullptr;
    std::function<bool()> m_reiniciando;
};
