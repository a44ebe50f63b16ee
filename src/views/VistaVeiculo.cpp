/*
 * Manages the vehicle tab view. It builds one panel, pnlVeiculo, that moves into whichever vehicle
 * tab is shown, and it keeps each tab's field texts and selected part in an Estado keyed by the
 * tab. The constructor registers two callbacks with AreaAbas: preenche copies a result row into
 * the tab's state, and aoMostrar runs tabVeiculoShow. That call moves the panel, writes the
 * fields, reopens the parts query for the tab's key and relocates the saved part. During the
 * reload CarregandoVeiculo keeps the afterScroll handler from overwriting the saved part, and the
 * handler then runs once to show the restored part's photo.
 */
#include "VistaVeiculo.h"
#include "ControlesVista.h"
#include "FotoDados.h"
#include "GradeVista.h"
#include "RotinasVistas.h"

#include "app/RotinasLayout.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/HistoricoFavoritos.h"
#include "search/TVeiculoTabSheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

VistaVeiculo::VistaVeiculo(db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas, QObject *parent)
    : QObject(parent), m_dm(dm), m_abas(abas), m_listas(listas)
{
    setObjectName(QStringLiteral("VistaVeiculo"));
    // The photo query reads from the image database (BancoImg) and the parts query from the main
    // one.
    tFotoPeca = ConsultaVista(this, dm->BancoImg, "tFotoPeca");
    tFotoPeca->setObjectName(QStringLiteral("tFotoPecaVeiculo"));
    tVeiculoPecas = ConsultaVista(this, dm->Banco, "tVeiculoPecas");
    // Must run before the connects below, which use gridPecasVeiculo and imgFavVeiculo, and after
    // tVeiculoPecas exists, since montaPainel binds the grid to it.
    montaPainel(abas->tabVeiculo);

    connect(tVeiculoPecas, &db::AbstractDataset::afterScroll, this, &VistaVeiculo::tVeiculoPecasAfterScroll);
    connect(gridPecasVeiculo, &GradeVista::duploClique, this, [this] {
        // The part opened is the one under the grid's current row, read from the CHAVE_PECA field
        // of the parts query.
        m_abas->AbrirPeca(tVeiculoPecas->fieldByName(QStringLiteral("CHAVE_PECA")).asInteger(), false, 0, 0);
    });
    // Clicks on the star are handled in eventFilter, since a QLabel has no click signal.
    imgFavVeiculo->installEventFilter(this);

    AreaAbas::Vista &v = abas->vista(TipoAba::Veiculo);
    // The static_cast relies on AreaAbas calling this view's callbacks only for tabs of type
    // Veiculo.
    v.aoMostrar = [this](TProdutoTabSheet *aba) { tabVeiculoShow(static_cast<TVeiculoTabSheet *>(aba)); };
    v.preenche = [this](TProdutoTabSheet *aba, db::AbstractDataset *linha, bool) {
        preenche(static_cast<TVeiculoTabSheet *>(aba), linha);
    };
}

void VistaVeiculo::montaPainel(QWidget *modelo)
{
    pnlVeiculo = PainelBranco(modelo, "pnlVeiculo");
    auto *tudo = new QVBoxLayout(pnlVeiculo);
    tudo->setContentsMargins(6, 4, 6, 4);

    auto *campos = new QGridLayout;
    campos->setHorizontalSpacing(12);
    // Each entry ties a label's name and caption to the line edit member it fills, so one loop
    // both creates the fields and stores them in their members.
    struct Campo
    {
        const char *rotulo, *texto, *nome;
        QLineEdit **campo;
    };
    const Campo lista[] = {
        {"lblVeiculoDescricao", "Modelo", "edtVeiculoDescricao", &edtVeiculoDescricao},
        {"lblVeiculoFabricante", "Fabricante", "edtVeiculoFabricante", &edtVeiculoFabricante},
        {"lblVeiculoAno", "Ano fabricação", "edtVeiculoAno", &edtVeiculoAno},
        {"lblVeiculoTipo", "Tipo", "edtVeiculoTipo", &edtVeiculoTipo},
        {"lblVeiculoMotor", "Motor", "edtVeiculoMotor", &edtVeiculoMotor},
        {"lblVeiculoTransmissao", "Transmissão", "edtVeiculoTransmissao", &edtVeiculoTransmissao},
        {"lblVeiculoSistema", "Sistema de tração", "edtVeiculoSistema", &edtVeiculoSistema},
        {"lblVeiculoObs", "Observações", "edtVeiculoObs", &edtVeiculoObs}};
    int i = 0;
    for (const Campo &c : lista) {
        *c.campo = CampoCabecalho(pnlVeiculo, c.nome);
        // Four fields per row pair: the label goes at row (i/4)*2 and its edit just below, in
        // column i%4. For example, the sixth field (i = 5) puts its label at row 2, column 1 and
        // its edit at row 3, column 1.
        campos->addWidget(RotuloVista(pnlVeiculo, c.rotulo, c.texto), (i / 4) * 2, i % 4);
        campos->addWidget(*c.campo, (i / 4) * 2 + 1, i % 4);
        ++i;
    }
    imgFavVeiculo = EstrelaVista(pnlVeiculo, "imgFavVeiculo");
    // The star spans rows 0 and 1 in column 4, to the right of the first four fields.
    campos->addWidget(imgFavVeiculo, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    tudo->addLayout(campos);

    auto *corpo = new QHBoxLayout;
    auto *lista2 = new QVBoxLayout;
    lista2->addWidget(RotuloVista(pnlVeiculo, "lblPecasVeiculo", "Peças de aplicação"));
    gridPecasVeiculo = new GradeVista(QStringLiteral("gridPecasVeiculo"), pnlVeiculo);
    lista2->addWidget(gridPecasVeiculo, 1);
    corpo->addLayout(lista2, 1);
    imgPecaVeiculo = new FotoDados(QStringLiteral("FOTO_PECA_PESQUISA"), pnlVeiculo);
    imgPecaVeiculo->setObjectName(QStringLiteral("imgPecaVeiculo"));
    imgPecaVeiculo->setFixedSize(400, 400);
    corpo->addWidget(imgPecaVeiculo, 0, Qt::AlignTop);
    tudo->addLayout(corpo, 1);

    auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    // Each column is given as field name, width and translated caption.
    gridPecasVeiculo->setDataset(tVeiculoPecas,
                                 {{QStringLiteral("NUM_TELKA"), 14, t("Part Number")},
                                  {QStringLiteral("DESCRICAO_PECA"), 36, t("Descrição")},
                                  {QStringLiteral("NUMERO_FABRICANTE"), 20, t("Núm.Fabricante")}});
    CoresGradeVista(gridPecasVeiculo, {QStringLiteral("NUM_TELKA")});
}

bool VistaVeiculo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a left-button release on the star is taken. Every other event goes on to the base
    // filter.
    if (objeto == imgFavVeiculo && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // With no vehicle tab holding the panel, or no favourites list, the click is not consumed.
        // The 5 matches the one tabVeiculoShow passes to MarcaEstrela.
        if (TVeiculoTabSheet *aba = AbaComPainel(); aba && m_listas) {
            m_listas->AlternaFavorito(imgFavVeiculo, 5, aba->Descricao, aba->Chave,
                                      QStringLiteral("Veículo"));
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

TVeiculoTabSheet *VistaVeiculo::AbaComPainel() const
{
    // The panel is reparented into each tab it is shown in, so its parent is the current tab. The
    // result is null when that parent is not a TVeiculoTabSheet.
    return dynamic_cast<TVeiculoTabSheet *>(pnlVeiculo->parentWidget());
}

void VistaVeiculo::preenche(TVeiculoTabSheet *aba, db::AbstractDataset *linha)
{
    // Gives an empty string when the row is closed, empty or lacks the field, so a result without,
    // say, TRACAO leaves that item blank.
    auto texto = [linha](const char *nome) {
        const QString n = QString::fromLatin1(nome);
        return linha->isActive() && !linha->isEmpty() && linha->fieldIndex(n) >= 0
                   ? linha->fieldByName(n).asString()
                   : QString();
    };
    // The QHash operator[] behind estado() creates a default Estado, with PosPeca 0, the first
    // time a tab is seen.
    Estado &e = estado(aba);
    aba->Descricao = texto("DESCRICAO");
    e.Fabricante = texto("DESCRICAO_FABRICANTE");
    e.Ano = texto("ANO");
    e.Tipo = texto("TIPO");
    e.Motor = texto("MOTOR");
    e.Transmissao = texto("TRANSMISSAO");
    e.Tracao = texto("TRACAO");
    e.Observacao = texto("OBSERVACAO");
}

void VistaVeiculo::tVeiculoPecasAfterScroll()
{
    TVeiculoTabSheet *aba = AbaComPainel();
    // Skipped during tabVeiculoShow's reload, whose close, open and locate would otherwise store
    // intermediate rows as the tab's part. Also skipped when no vehicle tab holds the panel or the
    // query is closed.
    if (CarregandoVeiculo || !aba || !tVeiculoPecas->isActive())
        return;
    Estado &e = estado(aba);
    e.PosPeca = PosicaoAtual(tVeiculoPecas, QStringLiteral("CHAVE_PECA"));
    // While tabVeiculoShow has the panel hidden, the photo is not reloaded for each scroll.
    if (pnlVeiculo->isVisible()) {
        CarregaFiguraPeca(e.PosPeca, imgPecaVeiculo, tFotoPeca, m_dm);
        imgPecaVeiculo->atualiza();
    }
}

void VistaVeiculo::tabVeiculoShow(TVeiculoTabSheet *aba)
{
    const Estado &e = estado(aba);
    if (m_listas)
        m_listas->MarcaEstrela(imgFavVeiculo, 5, aba->Chave);
    // The photo comes from the saved PosPeca before the parts query reopens, so it does not wait
    // for the grid.
    CarregaFiguraPeca(e.PosPeca, imgPecaVeiculo, tFotoPeca, m_dm);
    imgPecaVeiculo->atualiza();

    // Hidden while it changes parent and its fields are rewritten. Fim shows it again.
    pnlVeiculo->hide();
    MovePainelParaAba(pnlVeiculo, aba);
    // Fim's destructor runs at the end of the block below. It shows the panel and clears the flag
    // on any exit from the block, including an exception from the query.
    CarregandoVeiculo = true;
    {
        struct Fim
        {
            VistaVeiculo *v;
            ~Fim()
            {
                v->pnlVeiculo->show();
                v->CarregandoVeiculo = false;
            }
        } fim{this};

        m_abas->pagPrincipal->setTabText(m_abas->pagPrincipal->indexOf(aba),
                                         AreaAbas::LegendaDescricao(aba->Descricao));
        const std::pair<QLineEdit *, QString> valores[] = {{edtVeiculoDescricao, aba->Descricao},
                                                           {edtVeiculoFabricante, e.Fabricante},
                                                           {edtVeiculoAno, e.Ano},
                                                           {edtVeiculoTipo, e.Tipo},
                                                           {edtVeiculoMotor, e.Motor},
                                                           {edtVeiculoTransmissao, e.Transmissao},
                                                           {edtVeiculoSistema, e.Tracao},
                                                           {edtVeiculoObs, e.Observacao}};
        for (const auto &[campo, valor] : valores) {
            campo->setText(valor);
            // Cursor at 0 so a long value shows its start rather than its end.
            campo->setCursorPosition(0);
            // A value longer than its field is cut at the next one: the
            // pointer shows it whole.
            campo->setToolTip(campo->fontMetrics().horizontalAdvance(valor) > campo->width() ? valor
                                                                                             : QString());
        }
        tVeiculoPecas->close();
        // The parts list is filtered by the tab's Chave. locate then brings back the part the user
        // had selected in this tab.
        tVeiculoPecas->setParam(QStringLiteral("CHAVE"), aba->Chave);
        tVeiculoPecas->open();
        tVeiculoPecas->locate(QStringLiteral("CHAVE_PECA"), e.PosPeca);
    }
    // Runs after Fim has shown the panel again and cleared the flag.
    AjustaGradesVista(pnlVeiculo, {gridPecasVeiculo});
    // The row rule once for the restored row.
    tVeiculoPecasAfterScroll();
}
