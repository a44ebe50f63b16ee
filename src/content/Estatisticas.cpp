/*
 * Counts uses of the catalogue in the CLICKS table and uploads them. ContaClique finds or appends
 * the row for a product, option, tile or version event, and each post commits and refreshes
 * tClicks through tClicksAfterPost. EnviaCliques walks the table in key order and turns rows into
 * items with ItemClique. It sends them in batches through EnderecoEnvio and deletes the rows each
 * accepted batch covered. tParam supplies tile keys, the upload base and the client version key.
 */
#include "Estatisticas.h"
#include "EmailUsuario.h"

#include "app/EstadoInicio.h"
#include "app/RotinasAmbiente.h"
#include "app/RotinasDados.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Statement.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"

#include <QDate>
#include <QLabel>
#include <QUrl>

namespace {

// A batch may not reach this many characters of collected text.
constexpr int kLimiteLote = 1000;
// Joins the items of a batch, and separates the client version key from the list.
const QChar kSeparador = QLatin1Char('"');

} // namespace

Estatisticas::Estatisticas(db::TDM *dm, QObject *parent) : QObject(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Estatisticas"));
    tClicks = new db::Dataset(dm->Banco, this);
    tClicks->setObjectName(QStringLiteral("tClicks"));
    // Ascending key order lets EnviaCliques delete a sent batch as every row below the first
    // unsent key.
    tClicks->setSelectSql(QStringLiteral("SELECT * FROM CLICKS ORDER BY CHAVE"));
    tClicks->setInsertSql(QStringLiteral(
        "INSERT INTO CLICKS (CHAVE_PRODUTO, TIPO_PRODUTO, PECA_REPARO_COMP, OPCAO, INFOMER, CHAVE_INFOMER, "
        "CLICKS, VERSAO_ATUALIZADA, DATA) VALUES (:CHAVE_PRODUTO, :TIPO_PRODUTO, :PECA_REPARO_COMP, :OPCAO, "
        ":INFOMER, :CHAVE_INFOMER, :CLICKS, :VERSAO_ATUALIZADA, :DATA)"));
    tClicks->setModifySql(QStringLiteral(
        "UPDATE CLICKS SET CHAVE_PRODUTO = :CHAVE_PRODUTO, TIPO_PRODUTO = :TIPO_PRODUTO, PECA_REPARO_COMP = "
        ":PECA_REPARO_COMP, OPCAO = :OPCAO, INFOMER = :INFOMER, CHAVE_INFOMER = :CHAVE_INFOMER, CLICKS = "
        ":CLICKS, VERSAO_ATUALIZADA = :VERSAO_ATUALIZADA, DATA = :DATA WHERE CHAVE = :OLD_CHAVE"));
    tClicks->setDeleteSql(QStringLiteral("DELETE FROM CLICKS WHERE CHAVE = :OLD_CHAVE"));
    connect(tClicks, &db::AbstractDataset::afterPost, this, &Estatisticas::tClicksAfterPost);
}

void Estatisticas::AbreClicks()
{
    if (!tClicks->isActive())
        tClicks->open();
}

void Estatisticas::ContaClique(int chaveProduto, const QString &tipoProduto, const QString &versao,
                               int infomer, int opcao, const QString &numeroProduto)
{
    // Without the catalogue (not yet fetched, or failed to open) nothing is
    // counted: the clicks table lives in it.
    if (!BancoLocal() || !m_dm->Banco->isConnected())
        return;
    AbreClicks();

    // A version event always appends a new row with today's date and never counts up an existing
    // one; insereLinha leaves its CLICKS unset.
    if (!versao.isEmpty()) {
        insereLinha([&] {
            tClicks->setValue(QStringLiteral("VERSAO_ATUALIZADA"), versao.left(15));
            tClicks->setValue(QStringLiteral("DATA"), QDate::currentDate());
        });
        return;
    }

    bool achou = false;
    if (chaveProduto > 0) {
        // Product rows match on key and type together, so key 12 as "P" and key 12 as "R" are
        // counted in separate rows.
        achou = tClicks->locate({QStringLiteral("CHAVE_PRODUTO"), QStringLiteral("TIPO_PRODUTO")},
                                {chaveProduto, tipoProduto});
        if (!achou) {
            insereLinha([&] {
                tClicks->setValue(QStringLiteral("CHAVE_PRODUTO"), chaveProduto);
                tClicks->setValue(QStringLiteral("TIPO_PRODUTO"), tipoProduto);
                tClicks->setValue(QStringLiteral("PECA_REPARO_COMP"), numeroProduto.trimmed().left(30));
            });
            return;
        }
    } else if (opcao > 0) {
        achou = tClicks->locate(QStringLiteral("OPCAO"), opcao);
        if (!achou) {
            insereLinha([&] { tClicks->setValue(QStringLiteral("OPCAO"), opcao); });
            return;
        }
    } else if (infomer > 0) {
        achou = tClicks->locate(QStringLiteral("INFOMER"), infomer);
        if (!achou) {
            if (!m_dm->tParam->isActive())
                m_dm->tParam->open();
            // The tile's key comes from the parameters column named after the tile, e.g. tile 3
            // reads INFOMER_CHAVE_3.
            const int chaveInfomer =
                m_dm->tParam->fieldByName(QStringLiteral("INFOMER_CHAVE_%1").arg(infomer)).asInteger();
            insereLinha([&] {
                tClicks->setValue(QStringLiteral("INFOMER"), infomer);
                tClicks->setValue(QStringLiteral("CHAVE_INFOMER"), chaveInfomer);
            });
            return;
        }
    }
    // achou is false here only when no argument was meaningful, so such a call counts nothing.
    if (!achou)
        return;
    // An existing row is counted up in place, e.g. CLICKS 4 becomes 5, and this post also goes
    // through tClicksAfterPost.
    tClicks->edit();
    tClicks->setValue(QStringLiteral("CLICKS"),
                      tClicks->fieldByName(QStringLiteral("CLICKS")).asInteger() + 1);
    tClicks->post();
}

void Estatisticas::insereLinha(const std::function<void()> &preenche)
{
    tClicks->append();
    preenche();
    // preenche has already run, so this test tells a version row apart; every other new row starts
    // at one click.
    if (tClicks->fieldByName(QStringLiteral("VERSAO_ATUALIZADA")).isNull())
        tClicks->setValue(QStringLiteral("CLICKS"), 1);
    tClicks->post();
}

void Estatisticas::tClicksAfterPost()
{
    m_dm->ConfirmaTransacao(tClicks);
    // A new row gets its key from the database: reopen on the largest key.
    m_dm->ProximaChave(tClicks, nullptr, QStringLiteral("CHAVE"), QStringLiteral("CLICKS"));
    db::AtualizaEReposiciona(tClicks);
}

// Tests run in the order product, option, tile, version, so a row uses its first positive key. For
// example, product 12, type "P", 3 clicks gives "P|12|P|3", and a version row sends only its date.
QString Estatisticas::ItemClique(int chaveProduto, const QString &tipoProduto, int opcao, int infomer,
                                 int chaveInfomer, int clicks, const QString &versao, const QString &data)
{
    const QString bar = QStringLiteral("|");
    if (chaveProduto > 0)
        return QStringLiteral("P|") + QString::number(chaveProduto) + bar + tipoProduto + bar +
               QString::number(clicks);
    if (opcao > 0)
        return QStringLiteral("O|") + QString::number(opcao) + bar + QString::number(clicks);
    if (infomer > 0)
        return QStringLiteral("I|") + QString::number(infomer) + bar + QString::number(chaveInfomer) + bar +
               QString::number(clicks);
    if (!versao.isEmpty())
        return QStringLiteral("V|") + data;
    return {};
}

QString Estatisticas::EnderecoEnvio(const QString &base, const QString &email, const QString &links)
{
    // Every value is encoded, so that an address with "+" or "&" and the
    // separators of the list arrive as they were written.
    return base + QStringLiteral("cadastro.php?action=LINKS&email=") +
           QString::fromLatin1(QUrl::toPercentEncoding(email)) + QStringLiteral("&links=") +
           QString::fromLatin1(QUrl::toPercentEncoding(links));
}

bool Estatisticas::envia(const QString &base, const QString &email, const QString &links)
{
    return BaixarArquivo(EnderecoEnvio(base, email, links), QString(), false);
}

// With a key, deletes only the rows below it, which are the ones already collected and sent; with
// 0 or less, empties the table. Either way it commits in tClicks's transaction.
void Estatisticas::apagaLinhas(int ateChave)
{
    db::Statement s(m_dm->Banco, tClicks->transaction());
    if (ateChave > 0) {
        s.prepare(QStringLiteral("DELETE FROM CLICKS WHERE CHAVE < :CHAVE"));
        s.setParam(QStringLiteral("CHAVE"), ateChave);
    } else {
        s.prepare(QStringLiteral("DELETE FROM CLICKS"));
    }
    s.execute();
    m_dm->ConfirmaTransacao(tClicks);
}

bool Estatisticas::EnviaCliques()
{
    // Nothing is sent without the local database, while the main window restarts, or without a
    // stored valid address.
    if (!BancoLocal() || (m_reiniciando && m_reiniciando()))
        return false;
    const QString email = EmailUsuarioValido();
    if (email.isEmpty())
        return false;

    if (!m_dm->tParam->isActive())
        m_dm->tParam->open();
    const QString base = m_dm->tParam->fieldByName(QStringLiteral("FTP_LINK_PUBLICO")).asString().trimmed() +
                         QStringLiteral("cadastro/");
    // The client version key leads every batch: key 57 puts 57 and the separator before the items.
    const QString prefixo =
        QString::number(m_dm->tParam->fieldByName(QStringLiteral("CHAVE_VERSAO_BANCO_CLIENTE")).asInteger()) +
        kSeparador;

    AbreClicks();
    db::AtualizaDataSet(tClicks);

    QString coletado;
    bool tudoEnviado = true;
    for (tClicks->first(); !tClicks->eof(); tClicks->next()) {
        auto campo = [this](const char *nome) { return tClicks->fieldByName(QString::fromLatin1(nome)); };
        const QString item = ItemClique(
            campo("CHAVE_PRODUTO").asInteger(), campo("TIPO_PRODUTO").asString().trimmed(),
            campo("OPCAO").asInteger(), campo("INFOMER").asInteger(), campo("CHAVE_INFOMER").asInteger(),
            campo("CLICKS").asInteger(), campo("VERSAO_ATUALIZADA").asString(),
            campo("DATA").asDate().toString(QStringLiteral("dd/MM/yyyy")));
        if (item.isEmpty())
            continue;
        // The +1 is the new item's separator: 990 collected characters plus a 9-character item
        // reach 1000, so the 990 are sent first. A first item is always collected, whatever its
        // length.
        if (!coletado.isEmpty() && coletado.size() + item.size() + 1 >= kLimiteLote) {
            if (!envia(base, email, prefixo + coletado)) {
                // The unsent batch and all later rows stay in the table for a later call.
                tudoEnviado = false;
                break;
            }
            // The loop still stands on the row whose item is not yet collected, so its key bounds
            // what was sent.
            apagaLinhas(campo("CHAVE").asInteger());
            coletado.clear();
        }
        coletado += item + kSeparador;
    }

    if (tudoEnviado) {
        coletado.chop(1);
        if (!coletado.isEmpty()) {
            if (m_lblAtu) {
                m_lblAtu->setText(Traduz(QStringLiteral("Encerrando o Catálogo...")));
                m_lblAtu->show();
                // repaint draws the label at once rather than at the next event loop pass.
                m_lblAtu->repaint();
            }
            tudoEnviado = envia(base, email, prefixo + coletado);
            if (tudoEnviado)
                apagaLinhas(0);
        }
    }
    db::AtualizaDataSet(tClicks);
    // True also when nothing was collected; false when any batch failed.
    return tudoEnviado;
}
