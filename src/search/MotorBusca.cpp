/*
 * Runs quick searches away from the GUI thread. busca raises an atomic generation, cancels the
 * running search and queues the request to a Trabalhador on the "busca" thread. That worker
 * answers from the published index, or runs the SQL template on its own attachment, and resultado
 * is emitted only while its generation is still current. Another low-priority thread loads or
 * prepares the index and publishes it under m_mutex.
 */
#include "MotorBusca.h"

#include "app/EstadoInicio.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

// Lives on the search thread with its own attachment.
class MotorBusca::Trabalhador : public QObject
{
    Q_OBJECT
public:
    explicit Trabalhador(MotorBusca *motor) : m_motor(motor) {}
    ~Trabalhador() override { m_db.reset(); }

    void executa(int geracao, const QString &banco, const QString &padrao, const QString &modelo,
                 const QString &sufixo, const QString &mercado)
    {
        if (geracao != m_motor->m_geracao.load())
            return; // superseded while waiting
        // busca() calls cancela() just before queuing this call, which leaves the flag true, so
        // without this reset every run would start cancelled.
        m_cancelar = false;
        ResultadoMotor r;
        r.geracao = geracao;
        try {
            abre(banco);
            // The copy of the shared pointer keeps this index alive for the whole run, even if
            // preparaIndice drops it meanwhile.
            if (auto indice = m_motor->indice()) {
                const PadraoPreparado p = IndiceBusca::preparaPadrao(*m_db, padrao);
                r.peloIndice = true;
                r.acertos = indice->busca(p, sufixo, mercado, &m_cancelar);
                r.melhores = indice->melhores(p, mercado);
            } else {
                consulta(modelo, padrao, r);
            }
            m_db->defaultTransaction()->commit();
        } catch (const db::DatabaseError &e) {
            try {
                m_db->defaultTransaction()->rollback();
            } catch (const db::DatabaseError &) {
            }
            if (geracao != m_motor->m_geracao.load())
                return; // cancelled because a newer search came
            r.erro = e.message();
        }
        // The generation is checked again on the GUI side, since a newer busca can come while this
        // signal waits in the queue.
        if (geracao == m_motor->m_geracao.load() && !m_cancelar.load())
            emit pronto(r);
    }

    void cancela()
    {
        m_cancelar = true;
        // Only a running query is cancelled: a cancel request with nothing
        // running would be left for the next statement of the attachment.
        if (m_consultando.load()) {
            // This is read from the caller's thread while abre may be replacing m_db on the search
            // thread; it is null during that replacement.
            if (db::Database *d = m_dbVisivel.load())
                d->cancelOperation();
        }
    }

signals:
    void pronto(const ResultadoMotor &r);

private:
    void abre(const QString &banco)
    {
        // The attachment is kept between runs. Only a lost connection or another database name
        // makes a new one, and the assignment below destroys the old one.
        if (m_db && m_db->isConnected() && m_db->databaseName() == banco)
            return;
        m_dbVisivel = nullptr;
        m_db = std::make_unique<db::Database>();
        m_db->setDatabaseName(banco);
        m_db->open();
        m_dbVisivel = m_db.get();
    }

    void consulta(const QString &modelo, const QString &padrao, ResultadoMotor &r)
    {
        QString sql = modelo;
        sql.replace(QStringLiteral("%1%1%"), padrao, Qt::CaseInsensitive);
        db::Statement s(m_db.get(), m_db->defaultTransaction());
        s.prepare(sql);
        for (const db::Column &c : s.columns())
            r.campos << c.name;
        // Marca holds m_consultando true from open until fetching ends, on every exit including
        // the throw below, so cancela() calls cancelOperation only then.
        struct Marca
        {
            std::atomic_bool &flag;
            explicit Marca(std::atomic_bool &f) : flag(f) { flag = true; }
            ~Marca() { flag = false; }
        } marca(m_consultando);
        s.open();
        QVariantList row;
        while (s.fetch(row)) {
            // The throw reaches executa's catch, which rolls back. cancela() is only called after
            // the generation was raised, so that catch returns without a result.
            if (m_cancelar.load())
                throw db::DatabaseError(QStringLiteral("cancelled"));
            r.linhas << row;
        }
    }

    MotorBusca *m_motor;
    std::unique_ptr<db::Database> m_db;
    std::atomic<db::Database *> m_dbVisivel{nullptr};
    std::atomic_bool m_cancelar{false};
    std::atomic_bool m_consultando{false};
};

MotorBusca::MotorBusca(db::Database *banco, const QString &arquivoCache, QObject *parent)
    : QObject(parent), m_banco(banco), m_arquivoCache(arquivoCache)
{
    qRegisterMetaType<ResultadoMotor>();
    m_threadBusca = new QThread(this);
    m_threadBusca->setObjectName(QStringLiteral("busca"));
    // The worker has no parent so it can move to the search thread. It is removed through
    // deleteLater when that thread finishes.
    m_trabalhador = new Trabalhador(this);
    m_trabalhador->moveToThread(m_threadBusca);
    connect(m_threadBusca, &QThread::finished, m_trabalhador, &QObject::deleteLater);
    connect(m_trabalhador, &Trabalhador::pronto, this, [this](const ResultadoMotor &r) {
        // Stale generations still raise m_ultimaEntregue, which aguarda compares against.
        m_ultimaEntregue = std::max(m_ultimaEntregue.load(), r.geracao);
        if (r.geracao == m_geracao.load())
            emit resultado(r);
    });
    m_threadBusca->start();
}

MotorBusca::~MotorBusca()
{
    // The index thread's lambda uses this, so it is told to stop and is waited for before the
    // members go.
    m_cancelaIndice = true;
    cancela();
    m_threadBusca->quit();
    m_threadBusca->wait();
    if (m_threadIndice) {
        m_threadIndice->wait();
        delete m_threadIndice;
    }
}

bool MotorBusca::temIndice() const
{
    return indice() != nullptr;
}

std::shared_ptr<const IndiceBusca> MotorBusca::indice() const
{
    std::lock_guard<std::mutex> trava(m_mutex);
    return m_indice;
}

void MotorBusca::preparaIndice()
{
    // A call while preparation runs does nothing. Otherwise the old thread is deleted, and
    // searches use SQL until the new index is published.
    if (m_threadIndice && m_threadIndice->isRunning())
        return;
    delete m_threadIndice;
    {
        std::lock_guard<std::mutex> trava(m_mutex);
        m_indice.reset();
    }
    m_cancelaIndice = false;
    const QString banco = m_banco->databaseName();
    QStringList arquivos{m_arquivoCache};
    const QString compartilhado = IndiceBusca::arquivoCacheCompartilhado(CaminhoBancoRede());
    // The shared file goes first, so carregaOuPrepara tries it and its lock before the local one.
    if (!compartilhado.isEmpty())
        arquivos.prepend(compartilhado);
    m_threadIndice = QThread::create([this, banco, arquivos] {
        try {
            db::Database d;
            d.setDatabaseName(banco);
            d.open();
            std::shared_ptr<const IndiceBusca> pronto =
                IndiceBusca::carregaOuPrepara(d, arquivos, &m_cancelaIndice);
            if (!pronto)
                return;
            {
                std::lock_guard<std::mutex> trava(m_mutex);
                m_indice = pronto;
            }
            QMetaObject::invokeMethod(this, &MotorBusca::indicePronto, Qt::QueuedConnection);
        } catch (const db::DatabaseError &e) {
            const QString mensagem = e.message();
            QMetaObject::invokeMethod(
                this, [this, mensagem] { emit falhaIndice(mensagem); }, Qt::QueuedConnection);
        }
    });
    m_threadIndice->setObjectName(QStringLiteral("indice-busca"));
    m_threadIndice->start(QThread::LowPriority);
}

int MotorBusca::busca(const QString &padrao, const QString &modelo, const QString &sufixo,
                      const QString &mercado)
{
    // The generation is raised before the cancel, so a running executa sees itself superseded. The
    // cancel is a direct call, so a running query stops now rather than after it finishes.
    const int geracao = ++m_geracao;
    m_trabalhador->cancela();
    QMetaObject::invokeMethod(
        m_trabalhador,
        [t = m_trabalhador, geracao, banco = m_banco->databaseName(), padrao, modelo, sufixo, mercado] {
            t->executa(geracao, banco, padrao, modelo, sufixo, mercado);
        },
        Qt::QueuedConnection);
    return geracao;
}

void MotorBusca::cancela()
{
    ++m_geracao;
    m_trabalhador->cancela();
}

bool MotorBusca::aguarda(int geracao, int limiteMs)
{
    // There is no wait when the result is already in or a newer generation replaced this one:
    // aguarda(5) with m_geracao at 6 and m_ultimaEntregue at 4 returns false at once.
    if (m_ultimaEntregue.load() >= geracao || m_geracao.load() != geracao)
        return m_ultimaEntregue.load() >= geracao;
    QEventLoop laco;
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
    const auto c = connect(this, &MotorBusca::resultado, &laco, [&](const ResultadoMotor &r) {
        if (r.geracao >= geracao)
            laco.quit();
    });
    limite.start(limiteMs);
    laco.exec();
    disconnect(c);
    return m_ultimaEntregue.load() >= geracao;
}

#include "MotorBusca.moc"
