/*
 * Puts the order list, the product look-ups, the order page and the queue of error reports into
 * the main window through the startup hooks. Adding goes from a product key through
 * ProdutosPedido, which fills an ItemPedido, into ListaPedido. Error reports are built from the
 * parameters record and queued in Relatos, and the queue is sent at the program's end together
 * with the statistics. The module finds itself by object name, and every dialog it opens runs
 * through ExecutaJanela.
 */
#include "ModuloPedido.h"

#include "ListaPedido.h"
#include "PaginaPedido.h"
#include "ProdutosPedido.h"
#include "TfrmReportarErro.h"

#include "app/MainFrame.h"
#include "app/RotinasMensagens.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "platform/FileVersion.h"

#include <QCursor>
#include <QPushButton>
#include <QToolTip>

void ModuloPedido::InstalaEm(StartupHooks &g)
{
    // With the content pages, before the language pass translates them.
    EncadeiaGancho(g.preparaVistas, [](QWidget *p) {
        // The check keeps a main window from getting a second module when the hook runs again.
        if (!De(p))
            new ModuloPedido(static_cast<TfrmPrincipal *>(p));
    });
    // The reports go when the statistics go: as the program ends.
    EncadeiaGancho(g.enviaEstatisticas, [](QWidget *p) {
        if (ModuloPedido *m = De(p)) {
            try {
                // Catching here keeps a failed send from leaving the hook.
                m->EnviaRelatos();
            } catch (const std::exception &e) {
                // The reports stay queued for the next end of a run.
                qWarning("%s", e.what());
            }
        }
    });
}

ModuloPedido *ModuloPedido::De(QWidget *principal)
{
    // Only a direct child named "ModuloPedido" is found, which is the name the constructor sets.
    return principal ? principal->findChild<ModuloPedido *>(QStringLiteral("ModuloPedido"),
                                                            Qt::FindDirectChildrenOnly)
                     : nullptr;
}

std::function<int(QDialog *)> &ModuloPedido::ExecutaJanela()
{
    // A reference to one static function, so it can be replaced by assignment; by default each
    // dialog runs modally with exec.
    static std::function<int(QDialog *)> f = [](QDialog *d) { return d->exec(); };
    return f;
}

ModuloPedido::ModuloPedido(TfrmPrincipal *principal)
    : QObject(principal), Relatos(FilaRelatos::ArquivoPadrao()), m_principal(principal)
{
    setObjectName(QStringLiteral("ModuloPedido"));
    Lista = new ListaPedido(ListaPedido::ArquivoPadrao(), this);
    Lista->Abre();
    Produtos = new ProdutosPedido(principal->DM, this);
    MainFrame *moldura = principal->Moldura;
    Pagina = new PaginaPedido(moldura->pagPrincipal, moldura->btnInformativos, Lista, this);
    // The catalogue is consulted only while the database is connected; otherwise the list stays as
    // it is.
    Pagina->atualizaDoCatalogo = [this] {
        if (m_principal->DM->Banco->isConnected())
            Lista->AtualizaDoCatalogo([this](ItemPedido &i) { return Produtos->Consulta(i); });
    };
}

bool ModuloPedido::Adiciona(int ordem, int chave, double quantidade, const QString &observacao, bool comPecas)
{
    ItemPedido item;
    // The product is looked up again here, so the list gets the catalogue's current number and
    // description. An unknown key returns false and adds nothing.
    if (!Produtos->Item(ordem, chave, item))
        return false;
    item.quantidade = quantidade;
    item.observacao = observacao;
    // The kit test uses the kind the look-up returned, and the parts come in only when the caller
    // asks for them.
    if (item.ordem == ItemPedido::Reparo && comPecas)
        Lista->AdicionaReparo(item, Produtos->PecasReparo(chave));
    else
        Lista->Adiciona(item);
    return true;
}

void ModuloPedido::AdicionaAoPedido(int ordem, int chave)
{
    ItemPedido item;
    if (!Produtos->Item(ordem, chave, item)) {
        MostraAviso(Traduz(QStringLiteral("Registro não encontrado. Informe o fornecedor do software.")));
        return;
    }
    // The caption reads as kind, number and description, such as "Reparo: 123 - description". Only
    // a kit is offered the parts option.
    TfrmAdicionaPedido janela(Traduz(ListaPedido::NomeTipo(item.ordem)) + QStringLiteral(": ") + item.numero +
                                  QStringLiteral(" - ") + item.descricao,
                              ordem == ItemPedido::Reparo, m_principal);
    // Anything but acceptance, including closing the window, adds nothing.
    if (ExecutaJanela()(&janela) != QDialog::Accepted)
        return;
    Adiciona(ordem, chave, janela.quantidade(), janela.observacao(), janela.comPecas());
    // A word where the user clicked: the list itself stays where it is.
    QToolTip::showText(QCursor::pos(), Traduz(QStringLiteral("Adicionado à lista de pedido: ")) + item.numero,
                       m_principal);
}

RelatoErro ModuloPedido::NovoRelato(const QString &tipo, int chave, const QString &numero) const
{
    RelatoErro r;
    r.tipo = tipo;
    r.chave = chave;
    r.numero = numero;
    db::AbstractDataset *param = m_principal->DM->tParam;
    if (param->isActive())
        r.versaoDados = param->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString().trimmed();
    const QString sufixo = SufixoIdioma();
    // An empty suffix means Portuguese; otherwise the leading character is dropped, so "_ING"
    // gives "ING".
    r.idioma = sufixo.isEmpty() ? QStringLiteral("POR") : sufixo.mid(1);
    r.versaoPrograma = platform::programVersion();
    return r;
}

void ModuloPedido::ReportaErro(const QString &tipo, int chave, const QString &numero,
                               const QString &descricao)
{
    // The window as the user saw it, before the report window covers it.
    const QImage captura = m_principal->grab().toImage();
    TfrmReportarErro janela(NovoRelato(tipo, chave, numero), descricao, captura, &Relatos, m_principal);
    ExecutaJanela()(&janela);
}

int ModuloPedido::EnviaRelatos()
{
    // Nothing is sent while the program restarts or when the queue is empty, and 0 is returned.
    if (m_principal->Reiniciando || Relatos.Pendentes().isEmpty())
        return 0;
    db::AbstractDataset *param = m_principal->DM->tParam;
    // The record may be closed by now, so it is opened before the address is read.
    if (!param->isActive())
        param->open();
    const QString base = param->fieldByName(QStringLiteral("FTP_LINK_PUBLICO")).asString().trimmed();
    // With no public address the reports stay queued, and 0 is returned.
    if (base.isEmpty())
        return 0;
    return Relatos.Envia(FilaRelatos::EnderecoEnvio(base));
}
